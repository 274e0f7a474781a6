/*
 * Turns rendered pixels back into text, and saves them as PNG images. Decoding cuts the
 * framebuffer into cells, packs each into a one-bit-per-pixel bitmap and looks that up in an index
 * built from the glyph tables. The resulting strings hold one char per cell, still as character
 * codes, so they need the UTF-8 conversion before codes outside ASCII are readable.
 */
#include "support/screen_text.h"

#include <png.h>

#include <cstdio>
#include <map>
#include <stdexcept>

#include "platform/cp437.h"
#include "presentation/glyphs.h"

namespace jorp::test {

namespace {

using Bitmap = std::vector<std::uint8_t>;  // one byte per pixel row of a cell

// Glyph bitmaps to codes; where codes share a glyph the printable one wins (so a blank reads as
// a space, not as code 0 or 255).
std::map<Bitmap, char> makeGlyphIndex(int cellHeight) {
  std::map<Bitmap, char> index;
  auto add = [&](int code) {
    std::span<const std::uint8_t> rows = glyphRows(cellHeight, static_cast<std::uint8_t>(code));
    index.emplace(Bitmap(rows.begin(), rows.end()), static_cast<char>(code));
  };
  // The order matters: emplace keeps the first entry for a bitmap, so the second pass only adds
  // glyphs that no printable code has claimed.
  for (int code = 32; code < 127; ++code) add(code);
  for (int code = 0; code < 256; ++code) add(code);
  return index;
}

// Built once per cell size: tests decode many frames.
const std::map<Bitmap, char>& glyphIndex(int cellHeight) {
  static const std::map<Bitmap, char> index8 = makeGlyphIndex(8);
  static const std::map<Bitmap, char> index14 = makeGlyphIndex(14);
  static const std::map<Bitmap, char> index16 = makeGlyphIndex(16);
  // Any height other than 16 or 14 gets the 8-row index.
  return cellHeight == 16 ? index16 : cellHeight == 14 ? index14 : index8;
}

char decodeCell(const Framebuffer& pixels, const ScreenMode& mode, int row, int column,
                const std::map<Bitmap, char>& index) {
  const int left = column * mode.cellWidth;
  const int top = row * mode.cellHeight;
  int ink = 0;
  Bitmap bitmap(static_cast<std::size_t>(mode.cellHeight), 0);
  for (int y = 0; y < mode.cellHeight; ++y) {
    for (int x = 0; x < mode.cellWidth; ++x) {
      const int colour = pixels.at(left + x, top + y);
      if (colour == 0) continue;
      // The first non-zero colour becomes the cell's ink; a second one means no single-colour
      // glyph can match.
      if (ink != 0 && colour != ink) return '?';
      ink = colour;
      // The leftmost pixel is the high bit: x = 0 sets 0x80, x = 7 sets 0x01.
      bitmap[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80u >> x);
    }
  }
  auto found = index.find(bitmap);
  return found == index.end() ? '?' : found->second;
}

}  // namespace

std::vector<std::string> decodeScreen(const Framebuffer& pixels, const ScreenMode& mode) {
  const std::map<Bitmap, char>& index = glyphIndex(mode.cellHeight);
  std::vector<std::string> rows;
  for (int row = 0; row < mode.rows; ++row) {
    std::string text;
    for (int column = 0; column < mode.columns; ++column)
      text += decodeCell(pixels, mode, row, column, index);
    rows.push_back(text);
  }
  return rows;
}

std::string trimRight(std::string row) {
  // For a row that is empty or all blanks the search gives npos, and npos + 1 wraps to 0, so the
  // whole row is erased.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

void writePng(const std::string& path, const Framebuffer& pixels, const Palette& palette) {
  // A 320-pixel-wide screen becomes 960 wide, a 640-pixel one 1280.
  const int scale = pixels.width() < 640 ? 3 : 2;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so the structs and the file are released before
  // the throw.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw std::runtime_error("cannot encode " + path);
  }
  png_init_io(png, file);
  const int width = pixels.width() * scale;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(pixels.height() * scale), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> line(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < pixels.height() * scale; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division repeats pixels: at scale 3, output columns 0 to 2 all read source column
      // 0.
      const Rgb& c = palette[pixels.at(x / scale, y / scale)];
      line[static_cast<std::size_t>(x) * 3] = c.r;
      line[static_cast<std::size_t>(x) * 3 + 1] = c.g;
      line[static_cast<std::size_t>(x) * 3 + 2] = c.b;
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

std::string utf8(const std::string& codes) {
  std::string out;
  // Unsigned, because codes from 128 up may be negative as plain char.
  for (unsigned char code : codes) {
    const char32_t c = code >= 32 && code < 127 ? code : cp437ToUnicode(code);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes: U+00E9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes: U+2588 becomes E2 96 88. This form reaches up to U+FFFF.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace jorp::test
