// The embedded glyph tables and the code page table, checked against Debian's console fonts read
// through their Unicode tables: every code must show its own code page 437 character, in every
// cell size. The generator takes most glyphs by position from a font without such a table, so
// looking them up here by character catches a shifted, swapped or misread glyph.
#include "presentation/glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "../../tools/psf_font.h"
#include "platform/cp437.h"

namespace jorp {
namespace {

using Rows = std::vector<std::uint8_t>;

Rows rowsOf(int height, int code) {
  auto rows = glyphRows(height, static_cast<std::uint8_t>(code));
  return {rows.begin(), rows.end()};
}

std::string describe(int code) {
  char text[48];
  std::snprintf(text, sizeof text, "code 0x%02X (U+%04X)", code,
                static_cast<unsigned>(cp437ToUnicode(static_cast<std::uint8_t>(code))));
  return text;
}

// The code page table

TEST(Cp437, EveryCodeComesBackFromItsCharacter) {
  for (int code = 0; code < 256; ++code) {
    auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << describe(code);
    EXPECT_EQ(*back, code) << describe(code);
  }
}

TEST(Cp437, CodesShowTheirCharacters) {
  const std::vector<std::pair<int, char32_t>> cases = {
      {0x00, U'\u0000'}, {0x01, U'☺'}, {0x02, U'☻'}, {0x03, U'♥'}, {0x07, U'•'}, {0x0A, U'◙'},
      {0x0D, U'♪'},      {0x10, U'►'}, {0x11, U'◄'}, {0x14, U'¶'}, {0x15, U'§'}, {0x1C, U'∟'},
      {0x1E, U'▲'},      {0x1F, U'▼'}, {0x20, U' '}, {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'},
      {0x82, U'é'},      {0x90, U'É'}, {0x9B, U'¢'}, {0x9D, U'¥'}, {0x9E, U'₧'}, {0xA9, U'⌐'},
      {0xAF, U'»'},      {0xB3, U'│'}, {0xC9, U'╔'}, {0xDB, U'█'}, {0xE1, U'ß'}, {0xE6, U'µ'},
      {0xEC, U'∞'},      {0xEF, U'∩'}, {0xF0, U'≡'}, {0xFC, U'ⁿ'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (auto [code, character] : cases) {
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(code)), character) << describe(code);
  }
}

TEST(Cp437, LookAlikesReachTheCodeThatShowsThem) {
  EXPECT_EQ(unicodeToCp437(U'μ'), 0xE6);  // Greek mu, shown as the micro sign
  EXPECT_EQ(unicodeToCp437(U'β'), 0xE1);  // Greek beta, shown as sharp s
  EXPECT_EQ(unicodeToCp437(U'Ω'), 0xEA);  // ohm sign, shown as omega
}

TEST(Cp437, CharactersTheCodePageLacksHaveNoCode) {
  for (char32_t character : {U'€', U'ø', U'Ø', U'¤', U'\n', U'\u007F', U'\U0001F600'}) {
    EXPECT_FALSE(unicodeToCp437(character).has_value())
        << "U+" << std::hex << static_cast<unsigned>(character);
  }
}

// The glyph tables

struct CellSize {
  int height;
  const char* referenceFont;  // same design, with a Unicode table
};
// gtest would otherwise print the case's bytes, padding included (uninitialised under valgrind).
void PrintTo(const CellSize& size, std::ostream* out) {
  *out << "8x" << size.height;
}

class GlyphTable : public ::testing::TestWithParam<CellSize> {
 protected:
  int height() const { return GetParam().height; }
  psf::Font reference() const {
    return psf::loadFont(std::string(JORP_FONT_DIR) + "/" + GetParam().referenceFont);
  }
  Rows rows(int code) const { return rowsOf(height(), code); }
  Rows rows(char32_t character) const { return rows(*unicodeToCp437(character)); }
};

TEST_P(GlyphTable, EveryGlyphHasTheCellHeight) {
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(rows(code).size(), static_cast<std::size_t>(height())) << describe(code);
}

TEST_P(GlyphTable, GlyphsMatchTheReferenceFontWhereItHasTheCharacter) {
  psf::Font font = reference();
  ASSERT_EQ(font.height, height());
  int compared = 0;
  for (int code = 0; code < 256; ++code) {
    auto expected = font.glyphOf(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    if (!expected) continue;
    EXPECT_EQ(rows(code), Rows(expected->begin(), expected->end())) << describe(code);
    ++compared;
  }
  // The pictures of codes 1..31, ASCII, the accented letters and ¢ ¥ » at least.
  EXPECT_GE(compared, 175);
}

TEST_P(GlyphTable, OnlyTheBlankCodesAreBlankAndNoTwoCodesLookAlike) {
  std::map<Rows, int> codeOfGlyph;
  for (int code = 0; code < 256; ++code) {
    Rows glyph = rows(code);
    bool blank = std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; });
    bool shouldBeBlank = code == 0x00 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(blank, shouldBeBlank) << describe(code);
    if (blank) continue;
    auto [where, isNew] = codeOfGlyph.emplace(glyph, code);
    EXPECT_TRUE(isNew) << describe(code) << " looks like " << describe(where->second);
  }
}

// How many separate lines leave a glyph through each side: 0, 1 (single) or 2 (double).
struct BoxLines {
  char32_t character;
  int up, down, left, right;
};

int runsOfSetPixels(const std::vector<bool>& pixels) {
  int runs = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] && (i == 0 || !pixels[i - 1])) ++runs;
  }
  return runs;
}

std::vector<bool> rowPixels(std::uint8_t row) {
  std::vector<bool> pixels;
  for (int bit = 7; bit >= 0; --bit) pixels.push_back(((row >> bit) & 1) != 0);
  return pixels;
}

std::vector<bool> columnPixels(const Rows& glyph, int bit) {
  std::vector<bool> pixels;
  for (std::uint8_t row : glyph) pixels.push_back(((row >> bit) & 1) != 0);
  return pixels;
}

// The line drawings join up with their neighbours only if their lines reach exactly the sides
// their names say, single or double; the reference font lacks most of them.
TEST_P(GlyphTable, LineDrawingsReachTheSidesTheyName) {
  const BoxLines kBoxes[] = {
      {U'│', 1, 1, 0, 0}, {U'┤', 1, 1, 1, 0}, {U'╡', 1, 1, 2, 0}, {U'╢', 2, 2, 1, 0},
      {U'╖', 0, 2, 1, 0}, {U'╕', 0, 1, 2, 0}, {U'╣', 2, 2, 2, 0}, {U'║', 2, 2, 0, 0},
      {U'╗', 0, 2, 2, 0}, {U'╝', 2, 0, 2, 0}, {U'╜', 2, 0, 1, 0}, {U'╛', 1, 0, 2, 0},
      {U'┐', 0, 1, 1, 0}, {U'└', 1, 0, 0, 1}, {U'┴', 1, 0, 1, 1}, {U'┬', 0, 1, 1, 1},
      {U'├', 1, 1, 0, 1}, {U'─', 0, 0, 1, 1}, {U'┼', 1, 1, 1, 1}, {U'╞', 1, 1, 0, 2},
      {U'╟', 2, 2, 0, 1}, {U'╚', 2, 0, 0, 2}, {U'╔', 0, 2, 0, 2}, {U'╩', 2, 0, 2, 2},
      {U'╦', 0, 2, 2, 2}, {U'╠', 2, 2, 0, 2}, {U'═', 0, 0, 2, 2}, {U'╬', 2, 2, 2, 2},
      {U'╧', 1, 0, 2, 2}, {U'╨', 2, 0, 1, 1}, {U'╤', 0, 1, 2, 2}, {U'╥', 0, 2, 1, 1},
      {U'╙', 2, 0, 0, 1}, {U'╘', 1, 0, 0, 2}, {U'╒', 0, 1, 0, 2}, {U'╓', 0, 2, 0, 1},
      {U'╫', 2, 2, 1, 1}, {U'╪', 1, 1, 2, 2}, {U'┘', 1, 0, 1, 0}, {U'┌', 0, 1, 0, 1},
  };
  for (const BoxLines& box : kBoxes) {
    Rows glyph = rows(box.character);
    BoxLines seen{box.character, runsOfSetPixels(rowPixels(glyph.front())),
                  runsOfSetPixels(rowPixels(glyph.back())), runsOfSetPixels(columnPixels(glyph, 7)),
                  runsOfSetPixels(columnPixels(glyph, 0))};
    EXPECT_EQ(std::vector({seen.up, seen.down, seen.left, seen.right}),
              std::vector({box.up, box.down, box.left, box.right}))
        << describe(*unicodeToCp437(box.character)) << ": lines up, down, left, right";
  }
}

int setPixels(const Rows& glyph) {
  int count = 0;
  for (std::uint8_t row : glyph) count += std::popcount(row);
  return count;
}

// The blocks tile: halves fill their half of every row, the two horizontal halves add up to the
// full block, and the shades darken in order.
TEST_P(GlyphTable, BlocksFillTheirPartOfTheCell) {
  Rows full = rows(U'█'), upper = rows(U'▀'), lower = rows(U'▄');
  for (int row = 0; row < height(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(full[row], 0xFF);
    EXPECT_EQ(rows(U'▌')[row], 0xF0);
    EXPECT_EQ(rows(U'▐')[row], 0x0F);
    EXPECT_TRUE(upper[row] == 0x00 || upper[row] == 0xFF);
    EXPECT_EQ(upper[row] ^ lower[row], 0xFF);
  }
  EXPECT_EQ(upper.front(), 0xFF);
  EXPECT_EQ(lower.back(), 0xFF);
  EXPECT_LT(setPixels(rows(U'░')), setPixels(rows(U'▒')));
  EXPECT_LT(setPixels(rows(U'▒')), setPixels(rows(U'▓')));
  EXPECT_LT(setPixels(rows(U'▓')), setPixels(full));
}

INSTANTIATE_TEST_SUITE_P(CellSizes, GlyphTable,
                         ::testing::Values(CellSize{8, "iso01.f08.psf.gz"},
                                           CellSize{14, "iso01.f14.psf.gz"},
                                           CellSize{16, "iso01.f16.psf.gz"}),
                         [](const auto& cell) { return "8x" + std::to_string(cell.param.height); });

TEST(GlyphRows, OtherCellHeightsGetThe8x8Glyphs) {
  for (int height : {0, 9, 15, 32}) EXPECT_EQ(rowsOf(height, 'A'), rowsOf(8, 'A')) << height;
}

}  // namespace
}  // namespace jorp
