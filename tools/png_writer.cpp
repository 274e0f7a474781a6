// PNG's container: the signature, then chunks of length, type, data and a CRC over type and data.
// The image data is every row behind a filter byte (0: none), deflated.
#include "png_writer.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace jorp::tools {

namespace {

// PNG stores numbers with the most significant byte first, whatever the machine's own order, so
// the shifts run 24, 16, 8, 0: a width of 960 (0x3C0) becomes 00 00 03 C0.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends to the bytes already in out. Exactly four characters of type are copied, so it must have
// at least that many.
void putChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // An index and not a pointer, because the inserts below may move the vector's storage. It is
  // taken after the length, which the CRC leaves out.
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The file of one image: its header (colour type 6 is RGBA, 3 a palette), the palette if any,
// and the filtered rows deflated.
void writeFile(const std::string& path, int width, int height, std::uint8_t colourType,
               const std::vector<std::uint8_t>& palette, const std::vector<std::uint8_t>& rows) {
  // The size is the worst case going in and the real one coming out, so the buffer is cut to it
  // afterwards; otherwise the chunk would carry unused bytes.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error(path + ": cannot compress the picture");
  packed.resize(packedSize);

  std::vector<std::uint8_t> header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits, the colour type, deflate, no filter, no interlace
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(file, "IHDR", header);
  if (!palette.empty()) putChunk(file, "PLTE", palette);
  putChunk(file, "IDAT", packed);
  putChunk(file, "IEND", {});

  // Opened only once the whole file stands in memory, so a failed compression leaves an earlier
  // picture at this path untouched.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& argb) {
  // The signs are tested first, since a negative size would turn huge in the cast, which itself
  // keeps the product out of int.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height)
    throw std::runtime_error(path + ": no picture to write");
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(width * 4 + 1) * height);
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = argb[static_cast<std::size_t>(y) * width + x];
      // Turns 0xAARRGGBB into the order R, G, B, A: 0xFF102030 becomes 10 20 30 FF.
      for (int shift : {16, 8, 0, 24}) rows.push_back(static_cast<std::uint8_t>(p >> shift));
    }
  }
  writeFile(path, width, height, 6, {}, rows);
}

void writePalettePng(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& indices,
                     const std::vector<std::uint32_t>& palette) {
  if (width <= 0 || height <= 0 || indices.size() != static_cast<std::size_t>(width) * height ||
      palette.empty() || palette.size() > 256)
    throw std::runtime_error(path + ": no picture to write");
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(width + 1) * height);
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t index = indices[static_cast<std::size_t>(y) * width + x];
      // Thrown before writeFile is called, so bad indices leave no file behind.
      if (index >= palette.size()) throw std::runtime_error(path + ": an index past the palette");
      rows.push_back(index);
    }
  }
  // Three bytes a colour; the top byte of each entry is dropped.
  std::vector<std::uint8_t> colours;
  for (std::uint32_t c : palette)
    for (int shift : {16, 8, 0}) colours.push_back(static_cast<std::uint8_t>(c >> shift));
  writeFile(path, width, height, 3, colours, rows);
}

}  // namespace jorp::tools
