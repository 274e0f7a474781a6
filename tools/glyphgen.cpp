// Build-time generator of the glyph tables: reads Debian's console fonts and writes a C++ source
// with the 256 code page 437 glyphs in each cell size (8×8, 8×14, 8×16), so the game carries its
// glyphs inside and reads no font at run time.
//
// Each size comes from console-data's cp865 font of that size, the classic PC ROM designs in
// code-page order. Code page 865 differs from 437 at three codes (ø Ø ¤ where 437 has ¢ ¥ »);
// those three come from console-data's iso01 font of the same size and design, found by
// character through its Unicode table. A missing font or character stops the build.
//
// Usage: jorp_glyphgen <font directory> <output .cpp>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "psf_font.h"

namespace {

using Glyph = std::vector<std::uint8_t>;
using GlyphTable = std::array<Glyph, 256>;

struct CellSize {
  int height;
  const char* codePageFont;
  const char* characterFont;
};

constexpr std::array<CellSize, 3> kCellSizes = {{
    {8, "cp865-8x8.psf.gz", "iso01.f08.psf.gz"},
    {14, "cp865-8x14.psf.gz", "iso01.f14.psf.gz"},
    {16, "cp865-8x16.psf.gz", "iso01.f16.psf.gz"},
}};

constexpr std::array<std::uint8_t, 3> kCodesNotIn865 = {0x9B, 0x9D, 0xAF};

// The codes whose glyph is empty: the null code, the blank and the no-break blank.
constexpr std::array<std::uint8_t, 3> kBlankCodes = {0x00, 0x20, 0xFF};

class GeneratorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string utf8(char32_t character) {
  std::string text;
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | (character >> 6));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
  return text;
}

std::string characterName(std::uint8_t code) {
  char32_t character = jorp::cp437ToUnicode(code);
  std::string number = "U+" + hex(character, 4);
  // Never a bare character at the end: a backslash there would continue the comment line.
  if (character <= 0x20 || character == 0xA0) return number;
  return utf8(character) + " (" + number + ")";
}

jorp::psf::Font loadFont(const std::filesystem::path& directory, const char* name, int height) {
  std::filesystem::path path = directory / name;
  if (!std::filesystem::exists(path)) {
    throw GeneratorError(path.string() +
                         ": font not found (it comes with the Debian package console-data)");
  }
  jorp::psf::Font font = jorp::psf::loadFont(path.string());
  if (font.width != 8 || font.height != height || font.glyphs.size() < 256) {
    throw GeneratorError(path.string() + ": expected at least 256 glyphs of 8×" +
                         std::to_string(height) + " pixels");
  }
  return font;
}

void checkBlanks(const GlyphTable& table, int height) {
  for (int code = 0; code < 256; ++code) {
    bool blank = true;
    for (std::uint8_t row : table[code]) blank = blank && row == 0;
    bool shouldBeBlank = false;
    for (std::uint8_t blankCode : kBlankCodes) shouldBeBlank = shouldBeBlank || code == blankCode;
    if (blank != shouldBeBlank) {
      throw GeneratorError("8×" + std::to_string(height) + " glyph of code 0x" + hex(code, 2) +
                           " (" + characterName(static_cast<std::uint8_t>(code)) + ") is " +
                           (blank ? "blank" : "not blank"));
    }
  }
}

GlyphTable buildTable(const std::filesystem::path& directory, const CellSize& size) {
  jorp::psf::Font codePage = loadFont(directory, size.codePageFont, size.height);
  jorp::psf::Font characters = loadFont(directory, size.characterFont, size.height);
  GlyphTable table;
  for (std::size_t code = 0; code < table.size(); ++code) table[code] = codePage.glyphs[code];
  for (std::uint8_t code : kCodesNotIn865) {
    auto glyph = characters.glyphOf(jorp::cp437ToUnicode(code));
    if (!glyph) {
      throw GeneratorError((directory / size.characterFont).string() + ": has no glyph for " +
                           characterName(code) + " (code 0x" + hex(code, 2) + ")");
    }
    table[code].assign(glyph->begin(), glyph->end());
  }
  checkBlanks(table, size.height);
  return table;
}

void writeTable(std::ostream& out, const GlyphTable& table, int height) {
  out << "constexpr std::array<std::uint8_t, 256 * " << height << "> kGlyphs8x" << height
      << " = {\n";
  for (std::size_t code = 0; code < table.size(); ++code) {
    out << "   ";
    for (std::uint8_t row : table[code]) out << " 0x" << hex(row, 2) << ",";
    out << "  // 0x" << hex(static_cast<unsigned>(code), 2) << " "
        << characterName(static_cast<std::uint8_t>(code)) << "\n";
  }
  out << "};\n\n";
}

constexpr const char* kHead =
    R"(// Generated by jorp_glyphgen from Debian's console fonts: do not edit.
// The code page 437 glyphs in the three cell sizes, one byte per pixel row, the most significant
// bit leftmost.
#include <array>
#include <cstddef>

#include "presentation/glyphs.h"

namespace jorp {

namespace {

)";

constexpr const char* kTail = R"(}  // namespace

// Any cell height other than 14 and 16 gets the 8×8 glyphs.
std::span<const std::uint8_t> glyphRows(int cellHeight, std::uint8_t code) {
  switch (cellHeight) {
    case 14:
      return std::span<const std::uint8_t>(kGlyphs8x14).subspan(std::size_t{code} * 14, 14);
    case 16:
      return std::span<const std::uint8_t>(kGlyphs8x16).subspan(std::size_t{code} * 16, 16);
    default:
      return std::span<const std::uint8_t>(kGlyphs8x8).subspan(std::size_t{code} * 8, 8);
  }
}

}  // namespace jorp
)";

std::string generate(const std::filesystem::path& directory) {
  std::ostringstream out;
  out << kHead;
  for (const CellSize& size : kCellSizes) {
    writeTable(out, buildTable(directory, size), size.height);
  }
  out << kTail;
  return out.str();
}

// Written beside the output and then renamed, so a failed run leaves no half-written table.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path partial = path;
  partial += ".partial";
  {
    std::ofstream file(partial, std::ios::binary);
    file << text;
    if (!file.flush()) throw GeneratorError(partial.string() + ": cannot write");
  }
  std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: jorp_glyphgen <font directory> <output .cpp>\n");
    return 2;
  }
  try {
    writeFile(argv[2], generate(argv[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "jorp_glyphgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
