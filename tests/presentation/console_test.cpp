// The text console as the player sees it: rows decoded from the pixels after printing.
#include <gtest/gtest.h>

#include "presentation/palette.h"
#include "support/screen_text.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

// Feeds text, mode and colour changes to one console and checks that the rows read back from the
// screen, the cursor and the graphics state used for drawing stay in step. Google Test builds a
// new fixture, and so a new TestRun, for each test: nothing carries over between tests, while the
// steps inside one test build on each other. Rows and columns count from 1 in the console but from
// 0 in the vectors that rows() returns.
class ConsoleTest : public ::testing::Test {
 protected:
  Console& console() { return t.services.console; }
  std::vector<std::string> rows() { return t.trimmedScreen(); }
  TestRun t;
};

TEST_F(ConsoleTest, FitRuleAndDeferredWrap) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;  // printText each; printLine those ending in a line feed
    std::vector<std::string> expectedRows;
  };
  const std::string forty(40, 'a'), fortyOne = std::string(40, 'b') + "c";
  // A row has 40 columns and the first text takes 23, so 17 letters still fit and 18 move down
  // whole. A text longer than a row also starts on a new row when the current one is in use, then
  // breaks at 40: 45 letters give 40 and 5. After column 40 the wrap waits for more text, so a
  // line end there moves down one row, not two.
  const std::vector<Case> cases = {
      {"full row then next text on the row below", {forty + "\n", "x\n"}, {forty, "x"}},
      {"41 characters wrap their last one",
       {fortyOne + "\n", "x\n"},
       {std::string(40, 'b'), "c", "x"}},
      {"name that does not fit moves whole",
       {"oh, heet jouw vriendin ", "ABCDEFGHIJKLMNOPQR", "?\n"},
       {"oh, heet jouw vriendin", "ABCDEFGHIJKLMNOPQR?"}},
      {"name that fits ends in column 40",
       {"oh, heet jouw vriendin ", "ABCDEFGHIJKLMNOPQ", "?\n"},
       {"oh, heet jouw vriendin ABCDEFGHIJKLMNOPQ", "?"}},
      {"a long name wraps from column 1",
       {"ab ", std::string(45, 'n'), "!\n"},
       {"ab", std::string(40, 'n'), "nnnnn!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console().clearScreen();
    for (const std::string& text : c.texts) {
      if (text.ends_with('\n'))
        console().printLine(text.substr(0, text.size() - 1));
      else
        console().printText(text);
    }
    const auto shown = rows();
    for (std::size_t r = 0; r < c.expectedRows.size(); ++r) EXPECT_EQ(shown[r], c.expectedRows[r]);
    EXPECT_EQ(shown[c.expectedRows.size()], "");
    EXPECT_EQ(console().row(), static_cast<int>(c.expectedRows.size()) + 1);
    EXPECT_EQ(console().column(), 1);
  }
}

TEST_F(ConsoleTest, PrintLineOfEmptyTextOnlyMovesDown) {
  console().printLine("");
  console().printLine("");
  console().printLine("derde");
  EXPECT_EQ(rows()[2], "derde");
}

TEST_F(ConsoleTest, ScrollingMovesDrawingsAndSparesTheLastRow) {
  Framebuffer& pixels = t.services.display.framebuffer();
  pixels.plot(300, 9, 4);       // a drawn pixel in text row 2, right of the text
  console().moveCursor(25, 1);  // the last row can be written, though printing never goes there
  console().printText("onder");
  console().moveCursor(1, 1);
  for (int i = 1; i <= 24; ++i) console().printLine("regel " + std::to_string(i));
  // The 24th line end scrolled once: row 1 now shows "regel 2", the drawn pixel moved up 8.
  const auto shown = rows();
  EXPECT_EQ(trimRight(shown[0].substr(0, 30)), "regel 2");  // the drawn pixel further right
  EXPECT_EQ(shown[22], "regel 24");
  // Rows 1 to 24 scroll: index 23 is row 24, emptied for the next line, while row 25 keeps its
  // text.
  EXPECT_EQ(shown[23], "");
  EXPECT_EQ(shown[24], "onder");
  EXPECT_EQ(pixels.at(300, 1), 4);
  EXPECT_EQ(pixels.at(300, 9), 0);
  EXPECT_EQ(console().row(), 24);
}

TEST_F(ConsoleTest, ScreenModes) {
  console().printLine("tekst");
  console().setColour(4);
  console().setScreenMode(7);  // already in force: nothing changes
  EXPECT_EQ(rows()[0], "tekst");
  EXPECT_EQ(console().row(), 2);
  EXPECT_EQ(console().foregroundColour(), 4);

  // A real change of mode clears the screen, homes the cursor and restores colour 15.
  console().setScreenMode(9);
  EXPECT_EQ(t.services.display.framebuffer().width(), 640);
  EXPECT_EQ(t.services.display.framebuffer().height(), 350);
  EXPECT_EQ(rows()[0], "");
  EXPECT_EQ(console().row(), 1);
  EXPECT_EQ(console().foregroundColour(), 15);
  console().printLine(std::string(80, 'w'));
  const auto shown = t.screen();
  EXPECT_EQ(shown[0], std::string(80, 'w'));

  console().setScreenMode(12);
  EXPECT_EQ(rows().size(), 30u);
  console().setScreenMode(13);
  console().printLine("");
  console().setColour(37);
  // Had this repeated call reset the console, the row would be 1 and the colour 15.
  console().setScreenMode(13);
  EXPECT_EQ(console().row(), 2);
  EXPECT_EQ(console().foregroundColour(), 37);
}

TEST_F(ConsoleTest, GraphicsStateResets) {
  GraphicsState& g = console().graphics();
  g.x = 3;
  g.scale = 8;
  g.blindPrefix = true;
  console().setColour(6);
  // The centre of 320 x 200 is (160, 100). Scale 0 means none was set, and moves then keep their
  // own length; the pen takes the foreground colour. g is a reference, so it sees the reset in
  // place.
  console().clearScreen();
  EXPECT_EQ(g.x, 160);
  EXPECT_EQ(g.y, 100);
  EXPECT_EQ(g.scale, 0);
  EXPECT_FALSE(g.blindPrefix);
  EXPECT_EQ(g.penColour, 6);
  EXPECT_EQ(console().foregroundColour(), 6);  // clearing keeps the colour
  console().setScreenMode(12);
  EXPECT_EQ(g.x, 320);
  EXPECT_EQ(g.y, 240);
  EXPECT_EQ(g.penColour, 15);
}

TEST_F(ConsoleTest, ColourRangeDependsOnMode) {
  struct Case {
    int mode, colour;
    bool accepted;
  };
  // Tries values just past the limits: 16 in sixteen-colour modes and 256 in mode 13. -1 is
  // refused here, although drawCircle takes it as the foreground colour.
  for (const Case& c : std::vector<Case>{{7, 15, true},
                                         {7, 16, false},
                                         {9, 16, false},
                                         {12, -1, false},
                                         {13, 255, true},
                                         {13, 256, false},
                                         {13, -1, false}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " colour " << c.colour);
    console().setScreenMode(c.mode);
    if (c.accepted) {
      EXPECT_NO_THROW(console().setColour(c.colour));
    } else {
      EXPECT_THROW(console().setColour(c.colour), PresentationFailure);
    }
  }
  EXPECT_THROW(console().setScreenMode(8), PresentationFailure);
}

TEST_F(ConsoleTest, CharactersPaintTheirWholeCellInTheForegroundColour) {
  Framebuffer& pixels = t.services.display.framebuffer();
  // Fills the cell with a colour that neither ink nor background uses, so a pixel that printing
  // skips still reads 9.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pixels.plot(x, y, 9);
  console().setColour(2);
  console().printText("\x90");  // É
  EXPECT_EQ(rows()[0], "\x90");
  int ink = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int c = pixels.at(x, y);
      EXPECT_TRUE(c == 0 || c == 2);
      ink += c == 2;
    }
  // A blank cell would pass the colour check above; the count rules it out.
  EXPECT_GT(ink, 5);
}

TEST(PaletteTest, DefaultVgaPaletteEntries) {
  struct Case {
    int index, r, g, b;  // 6-bit levels
  };
  const Palette& vga = defaultVgaPalette();
  // Takes entries on both sides of the places where the table's pattern changes, such as 15 and
  // 16, 31 and 32, 55 and 56, 247 and 248, so a block shifted by one place shows.
  for (const Case& c : std::vector<Case>{{0, 0, 0, 0},
                                         {1, 0, 0, 42},
                                         {6, 42, 21, 0},
                                         {15, 63, 63, 63},
                                         {16, 0, 0, 0},
                                         {17, 5, 5, 5},
                                         {31, 63, 63, 63},
                                         {32, 0, 0, 63},
                                         {36, 63, 0, 63},
                                         {40, 63, 0, 0},
                                         {55, 0, 16, 63},
                                         {56, 31, 31, 63},
                                         {103, 45, 49, 63},
                                         {104, 0, 0, 28},
                                         {200, 8, 8, 16},
                                         {247, 11, 12, 16},
                                         {248, 0, 0, 0},
                                         {255, 0, 0, 0}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(vga[c.index], (Rgb{widenLevel(c.r), widenLevel(c.g), widenLevel(c.b)}));
  }
  EXPECT_EQ(sixteenColourPalette()[12], (Rgb{widenLevel(63), widenLevel(21), widenLevel(21)}));
  EXPECT_EQ(widenLevel(63), 255);
  // Six-bit levels stretch to the full byte range: 42 * 255 / 63 = 170.
  EXPECT_EQ(widenLevel(42), 170);
}

TEST_F(ConsoleTest, ModeThirteenLoadsTheFullPalette) {
  // Entry 40 is still black before the change; the VGA table has 63, 0, 0 there, so the two cannot
  // be confused.
  EXPECT_EQ(t.services.display.palette()[40], Rgb{});
  console().setScreenMode(13);
  EXPECT_EQ(t.services.display.palette()[40], defaultVgaPalette()[40]);
}

}  // namespace
}  // namespace jorp::test
