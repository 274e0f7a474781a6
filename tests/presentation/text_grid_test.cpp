// The console's text as a platform reads it with each frame (Frame::text): for every frame the
// game presents, each cell the text calls uncovered shows exactly its character's glyph, decoded
// from the pixels, through printing, wrapping, scrolling, clearing, the four modes and line
// entry; and the cells a drawing (lines, fills, circles, the faces and pictures) lands in are the
// ones it calls covered.
#include <gtest/gtest.h>

#include <algorithm>

#include "presentation/glyphs.h"
#include "support/screen_text.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

using Keys = std::vector<Text>;

bool sameGlyph(int cellHeight, unsigned char a, unsigned char b) {
  std::span<const std::uint8_t> x = glyphRows(cellHeight, a);
  std::span<const std::uint8_t> y = glyphRows(cellHeight, b);
  return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

// The text's rows with covered cells as '#', for messages.
std::vector<std::string> textRows(const CapturedText& text) {
  std::vector<std::string> rows;
  for (int r = 0; r < text.rows; ++r) {
    std::string row;
    for (int c = 0; c < text.columns; ++c) {
      const std::size_t i = static_cast<std::size_t>(r) * text.columns + c;
      row += text.covered[i] ? '#' : static_cast<char>(text.codes[i]);
    }
    rows.push_back(trimRight(row));
  }
  return rows;
}

// Every uncovered cell of the frame's text shows its character; returns the number of covered
// cells. The text has the mode's grid.
int expectTextMatchesPixels(const CapturedFrame& frame, const std::string& where) {
  const ScreenMode& mode = frameMode(frame);
  const CapturedText& text = frame.text;
  EXPECT_EQ(text.columns, mode.columns) << where;
  EXPECT_EQ(text.rows, mode.rows) << where;
  if (text.columns != mode.columns || text.rows != mode.rows) return 0;
  const std::vector<std::string> decoded = decodeScreen(framePixels(frame), mode);
  int covered = 0;
  for (int r = 0; r < text.rows; ++r) {
    for (int c = 0; c < text.columns; ++c) {
      const std::size_t i = static_cast<std::size_t>(r) * text.columns + c;
      if (text.covered[i] != 0) {
        ++covered;
        continue;
      }
      const auto shown = static_cast<unsigned char>(decoded[static_cast<std::size_t>(r)][c]);
      if (!sameGlyph(mode.cellHeight, shown, text.codes[i])) {
        ADD_FAILURE() << where << ": row " << r + 1 << " column " << c + 1 << " shows '" << shown
                      << "', the text says " << int{text.codes[i]} << "\nshown:\n"
                      << joinRows(decoded) << "text:\n"
                      << joinRows(textRows(text));
        return covered;
      }
    }
  }
  return covered;
}

// Every frame the run presented; the number of frames with covered cells.
int expectEveryFrameMatches(const TestRun& t, const std::string& what) {
  int withCovered = 0;
  const std::vector<CapturedFrame>& frames = t.platform.frames();
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (expectTextMatchesPixels(frames[i], what + ", frame " + std::to_string(i)) > 0)
      ++withCovered;
  return withCovered;
}

Keys concat(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(TextGridTest, RowsWrapsScrollsAndClearsInEveryMode) {
  for (int number : {7, 9, 12, 13}) {
    TestRun t;
    Console& console = t.services.console;
    console.setScreenMode(number);
    const int columns = console.mode().columns;
    console.printLine("eerste rij");
    console.printLine(std::string(static_cast<std::size_t>(columns) + 5, 'w'));  // wraps
    console.printText("naam ");
    console.printText(std::string(static_cast<std::size_t>(columns) - 2, 'n'));  // fit rule
    console.printLine("");
    t.services.display.presentNow();
    for (int i = 0; i < console.mode().rows + 3; ++i) console.printLine("rij " + std::to_string(i));
    t.services.display.presentNow();  // scrolled
    console.clearScreen();
    console.printLine("na het wissen");
    t.services.display.presentNow();
    ASSERT_EQ(t.platform.frames().size(), 3u);
    EXPECT_EQ(expectEveryFrameMatches(t, "mode " + std::to_string(number)), 0);
    const CapturedText& first = t.platform.frames()[0].text;
    EXPECT_EQ(textRows(first)[0], "eerste rij");
    EXPECT_EQ(textRows(first)[2], "wwwww");
    EXPECT_EQ(textRows(first)[3], "naam");
    const std::vector<std::string> scrolled = textRows(t.platform.frames()[1].text);
    EXPECT_EQ(scrolled[static_cast<std::size_t>(console.mode().rows) - 3],
              "rij " + std::to_string(console.mode().rows + 2));
    EXPECT_EQ(scrolled.back(), "");
    const std::vector<std::string> cleared = textRows(t.platform.frames()[2].text);
    EXPECT_EQ(cleared[0], "na het wissen");
    EXPECT_TRUE(std::all_of(cleared.begin() + 1, cleared.end(), [](auto& r) { return r.empty(); }));
  }
}

TEST(TextGridTest, AModeSwitchBlanksTheTextAndKeepingTheModeKeepsIt) {
  TestRun t;
  Console& console = t.services.console;
  console.printLine("veertig kolommen");
  console.setScreenMode(7);  // the mode in force: nothing changes
  EXPECT_EQ(t.services.display.text().code(1, 1), 'v');
  console.setScreenMode(9);
  EXPECT_EQ(t.services.display.text().columns(), 80);
  EXPECT_EQ(t.services.display.text().code(1, 1), ' ');
  console.printLine("tachtig");
  t.services.display.presentNow();
  expectEveryFrameMatches(t, "mode 9");
  EXPECT_EQ(textRows(t.platform.frames().back().text)[0], "tachtig");
}

TEST(TextGridTest, DrawingsCoverTheCellsTheyLandIn) {
  TestRun t;
  Console& console = t.services.console;
  Drawing& drawing = t.services.drawing;
  const TextGrid& text = t.services.display.text();
  for (int i = 0; i < 6; ++i) console.printLine("abcdefghijklmnopqrstuvwxyz");
  // A line across row 2 from column 3 to column 5 (pixels 16..39, y 12), a circle around cell
  // (5, 20), a box filled in row 4's columns 10-11.
  drawing.drawString("bm16,12c4r23");
  drawing.drawCircle(156, 36, 2, 9);
  drawing.drawString("bm72,24c2r15d7l15u7bm76,27p3,2");
  t.services.display.presentNow();
  const int covered = expectTextMatchesPixels(t.platform.frames().back(), "after drawing");
  for (int column = 1; column <= 40; ++column)
    EXPECT_EQ(text.covered(2, column), column >= 3 && column <= 5) << "row 2 column " << column;
  EXPECT_TRUE(text.covered(5, 20));
  EXPECT_FALSE(text.covered(5, 21));
  EXPECT_TRUE(text.covered(4, 10) && text.covered(4, 11));
  EXPECT_FALSE(text.covered(4, 12));
  EXPECT_EQ(covered, 3 + 1 + 2);
  // Scrolling moves the covered cells with the pixels; printing over a cell uncovers it.
  console.moveCursor(24, 1);
  console.printLine("");
  EXPECT_TRUE(text.covered(1, 3));
  EXPECT_FALSE(text.covered(2, 3));
  console.moveCursor(1, 3);
  console.printText("X");
  EXPECT_FALSE(text.covered(1, 3));
  EXPECT_EQ(text.code(1, 3), 'X');
  t.services.display.presentNow();
  expectTextMatchesPixels(t.platform.frames().back(), "after scrolling");
  console.clearScreen();
  EXPECT_FALSE(text.covered(1, 4));
}

// A patient player through the program viewer (mode 13's circles, mode 9's placeholder), the
// opening with the hero's face and the redo gag, a village with its picture, the bank's queue,
// and the thief alarm in mode 9.
TEST(TextGridTest, EveryFrameOfAPlayToTheThiefAlarmMatchesItsPixels) {
  TestRun t;
  t.platform.answerWaits({"A", "n", "n", "a", kEnterKey, "5", " ", " ", "2"});
  EXPECT_EQ(t.play(), std::nullopt);
  // The circle demo waits for no key: its key is typed ahead.
  t.platform.typeText("1x");
  EXPECT_EQ(t.play(SceneId::ProgramViewer), std::nullopt);
  EXPECT_EQ(t.services.console.mode().number, 13);
  t.platform.answerWaits({"2", " ", "3", "1", "a", "b", "c", "d", "e", " ", "2",
                          "3", "1", " ", "4", "1", "5", " ", "6", "3", "3", " ",
                          "2", "4", " ", "3", "1", "7", " ", "1", "q"});
  EXPECT_EQ(t.play(SceneId::ProgramViewer), 0);
  EXPECT_EQ(t.services.console.mode().number, 9);
  EXPECT_GT(expectEveryFrameMatches(t, "the play to the thief alarm"), 5);
}

TEST(TextGridTest, EveryFrameOfAWholeGameToTheCreditsMatchesItsPixels) {
  TestRun t;
  const Keys introduction = {"A", "n", "n", "a", kEnterKey, "5", " ", " "};
  const Keys story = {"1", "a", "b", "c", "d", "e", " "};
  const Keys kerkenhuis = {"2", "1", "5", " ", "6", "3", "3", " ", "2",
                           "4", " ", "3", "1", "7", " ", "2", " ", " "};
  const Keys huisenkerk = {"1", " ", "2", "3", " ", "4", "1", "5", " ", "4", "3", "3", " "};
  const Keys laatookmaar = {"3", "3", "5", " ", "2", "7", " ", "3",
                            " ", "6", "1", "3", " ", "5", " "};
  t.platform.answerWaits(concat(
      {introduction, story, kerkenhuis, huisenkerk, laatookmaar, {" ", " ", "1", " ", " ", "q"}}));
  EXPECT_EQ(t.play(), 0);
  EXPECT_EQ(t.services.console.mode().number, 12);
  expectEveryFrameMatches(t, "the whole game");
}

}  // namespace
}  // namespace jorp::test
