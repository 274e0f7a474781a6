// Reading a console font: a gzip-compressed PC Screen Font (version 1 or 2) with its glyphs and,
// when the font has one, its table from Unicode characters to glyphs. Header-only, because two
// programs use it: the build-time glyph generator and the tests that check its output against
// the fonts it was made from.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace jorp::psf {

struct Font {
  int width = 0;
  int height = 0;
  int bytesPerRow = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;     // bytesPerRow × height bytes each
  std::map<char32_t, std::size_t> glyphOfCharacter;  // empty when the font has no table

  bool hasTable() const { return !glyphOfCharacter.empty(); }

  std::optional<std::span<const std::uint8_t>> glyphOf(char32_t character) const {
    auto found = glyphOfCharacter.find(character);
    if (found == glyphOfCharacter.end()) return std::nullopt;
    return std::span<const std::uint8_t>(glyphs[found->second]);
  }
};

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline std::vector<std::uint8_t> readGzipFile(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw FontError(path + ": cannot open");
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[16384];
  int count = 0;
  while ((count = gzread(file, buffer, sizeof buffer)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  int error = 0;
  std::string message = count < 0 ? gzerror(file, &error) : "";
  gzclose(file);
  if (count < 0) throw FontError(path + ": " + message);
  return bytes;
}

namespace detail {

// Bounds-checked reading of the font file, so a truncated file is an error and not a crash.
class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& bytes, const std::string& path)
      : bytes_(bytes), path_(path) {}

  bool atEnd() const { return offset_ >= bytes_.size(); }
  std::size_t offset() const { return offset_; }
  void seek(std::size_t offset) {
    need(offset, 0);
    offset_ = offset;
  }
  std::uint8_t byte() {
    need(offset_, 1);
    return bytes_[offset_++];
  }
  std::uint32_t littleEndian(int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint32_t{byte()} << (8 * i);
    return value;
  }
  std::vector<std::uint8_t> block(std::size_t size) {
    need(offset_, size);
    auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(offset_);
    offset_ += size;
    return {first, first + static_cast<std::ptrdiff_t>(size)};
  }
  [[noreturn]] void fail(const std::string& what) const { throw FontError(path_ + ": " + what); }

 private:
  void need(std::size_t offset, std::size_t size) const {
    if (offset > bytes_.size() || bytes_.size() - offset < size) fail("truncated font file");
  }

  const std::vector<std::uint8_t>& bytes_;
  const std::string& path_;
  std::size_t offset_ = 0;
};

inline void readGlyphs(Reader& in, Font& font, std::size_t count) {
  std::size_t size = static_cast<std::size_t>(font.bytesPerRow) * font.height;
  for (std::size_t i = 0; i < count; ++i) font.glyphs.push_back(in.block(size));
}

// A glyph may also be listed for sequences of characters (after a separator); only the single
// characters before the separator name it. The first glyph listed for a character is its glyph.
inline void addCharacter(Font& font, std::size_t glyph, char32_t character, bool inSequence) {
  if (!inSequence) font.glyphOfCharacter.emplace(character, glyph);
}

// Version 1: two-byte characters; 0xFFFE starts the sequences, 0xFFFF ends a glyph's entry.
inline void readTable1(Reader& in, Font& font) {
  for (std::size_t glyph = 0; glyph < font.glyphs.size(); ++glyph) {
    bool inSequence = false;
    for (char32_t value = in.littleEndian(2); value != 0xFFFF; value = in.littleEndian(2)) {
      if (value == 0xFFFE) {
        inSequence = true;
      } else {
        addCharacter(font, glyph, value, inSequence);
      }
    }
  }
}

inline char32_t utf8Character(Reader& in, std::uint8_t lead) {
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t value = lead & (0x3Fu >> extra);
  for (int i = 0; i < extra; ++i) value = (value << 6) | (in.byte() & 0x3Fu);
  return value;
}

// Version 2: UTF-8 characters; 0xFE starts the sequences, 0xFF ends a glyph's entry.
inline void readTable2(Reader& in, Font& font) {
  for (std::size_t glyph = 0; glyph < font.glyphs.size(); ++glyph) {
    bool inSequence = false;
    for (std::uint8_t lead = in.byte(); lead != 0xFF; lead = in.byte()) {
      if (lead == 0xFE) {
        inSequence = true;
      } else {
        addCharacter(font, glyph, utf8Character(in, lead), inSequence);
      }
    }
  }
}

inline Font readVersion1(Reader& in) {
  std::uint8_t mode = in.byte();
  Font font;
  font.width = 8;
  font.bytesPerRow = 1;
  font.height = in.byte();
  readGlyphs(in, font, (mode & 0x01) != 0 ? 512 : 256);
  if ((mode & 0x06) != 0) readTable1(in, font);
  return font;
}

inline Font readVersion2(Reader& in) {
  in.littleEndian(4);  // version
  std::uint32_t headerSize = in.littleEndian(4);
  std::uint32_t flags = in.littleEndian(4);
  std::uint32_t count = in.littleEndian(4);
  std::uint32_t glyphSize = in.littleEndian(4);
  Font font;
  font.height = static_cast<int>(in.littleEndian(4));
  font.width = static_cast<int>(in.littleEndian(4));
  font.bytesPerRow = (font.width + 7) / 8;
  if (font.width <= 0 || font.height <= 0 ||
      glyphSize != static_cast<std::uint32_t>(font.bytesPerRow * font.height)) {
    in.fail("inconsistent glyph size");
  }
  in.seek(headerSize);
  readGlyphs(in, font, count);
  if ((flags & 0x01) != 0) readTable2(in, font);
  return font;
}

}  // namespace detail

inline Font parseFont(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  detail::Reader in(bytes, path);
  if (bytes.size() >= 2 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    in.seek(2);
    return detail::readVersion1(in);
  }
  if (bytes.size() >= 4 && in.littleEndian(4) == 0x864AB572) return detail::readVersion2(in);
  in.fail("not a PC Screen Font");
}

inline Font loadFont(const std::string& path) {
  return parseFont(readGzipFile(path), path);
}

}  // namespace jorp::psf
