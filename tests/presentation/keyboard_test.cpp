// Key reading and line entry on the headless platform: what the player types, what the screen
// shows while typing, and what the game gets back.
#include <gtest/gtest.h>

#include "presentation/text.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

// Scripts keys on the headless platform, then calls the keyboard and checks the returned text, the
// screen and the platform's clock. Keys must be queued before the blocking call, because a wait
// that finds the script empty throws ScriptFinished, which some tests use on purpose to stop in
// the middle of an entry. A key given a time makes the reader wait, and that wait is what puts a
// frame on record. Scan keys are two characters, NUL and then the code, so kUp is NUL followed by
// 'H' (72).
const Text kLeft = scanKey(75), kRight = scanKey(77), kHome = scanKey(71), kEnd = scanKey(79);
const Text kInsert = scanKey(82), kDelete = scanKey(83), kUp = scanKey(72), kDown = scanKey(80);
const Text kCtrlLeft = scanKey(115), kCtrlRight = scanKey(116), kCtrlEnd = scanKey(117);
const Text kBackspace = "\b", kTab = "\t";

// Presses each key text; plain strings of several characters are typed character by character.
void press(TestRun& t, const std::vector<Text>& keys) {
  // A scan key is also longer than one character, so the leading NUL is what tells it from a
  // string to be typed. Split in two it would arrive as a NUL and a letter, for example 'K' (75)
  // for kLeft.
  for (const Text& key : keys) {
    if (key.size() > 1 && key[0] != '\0')
      t.platform.typeText(key);
    else
      t.platform.pressKey(key);
  }
}

TEST(ReadLineTest, EditingKeys) {
  struct Case {
    const char* name;
    std::vector<Text> keys;  // Enter is added
    Text expected;
  };
  // Entry starts in overwrite mode with the cursor at the end of what was typed, so "ab", Left,
  // Left, "x" replaces the a and gives "xb". Tab fills with blanks up to the next column offset
  // divisible by eight: after "ab" that is six blanks, from offset 2 to 8. Some literals are split
  // after a hex escape because a following a or e would be read as one more hex digit.
  const std::vector<Case> cases = {
      {"nothing typed", {}, ""},
      {"blanks and punctuation kept", {"  Anna, Piet "}, "  Anna, Piet "},
      {"typed characters overwrite", {"ab", kLeft, kLeft, "x"}, "xb"},
      {"insert shifts the rest", {"ab", kInsert, kLeft, kLeft, "x"}, "xab"},
      {"insert toggles back", {"ab", kInsert, kInsert, kLeft, kLeft, "x"}, "xb"},
      {"backspace deletes before", {"abc", kBackspace}, "ab"},
      {"backspace in the middle", {"abc", kLeft, kBackspace}, "ac"},
      {"backspace at start deletes under the cursor", {"ab", kHome, kBackspace}, "b"},
      {"backspace on empty line", {kBackspace, "a"}, "a"},
      {"delete under the cursor", {"abc", kLeft, kDelete}, "ab"},
      {"delete at the end does nothing", {"abc", kDelete}, "abc"},
      {"right at the end appends a blank", {"a", kRight, "b"}, "a b"},
      {"right moves over characters", {"abc", kHome, kRight, "X"}, "aXc"},
      {"left at the start stays", {"ab", kHome, kLeft, "X"}, "Xb"},
      {"home and end", {"bc", kHome, kInsert, "a", kEnd, "d"}, "abcd"},
      {"ctrl+left to previous word", {"een twee drie", kCtrlLeft, kInsert, "X"}, "een twee Xdrie"},
      {"ctrl+left twice", {"een twee drie", kCtrlLeft, kCtrlLeft, kInsert, "X"}, "een Xtwee drie"},
      {"ctrl+left over punctuation",
       {"een, twee", kCtrlLeft, kCtrlLeft, kInsert, "X"},
       "Xeen, twee"},
      {"ctrl+left over the code page's letters",  // Zo\x89 Ren\x82e: ë 137, é 130
       {"Zo\x89 Ren\x82"
        "e",
        kCtrlLeft, kInsert, "X"},
       "Zo\x89 XRen\x82"
       "e"},
      {"ctrl+right over the code page's letters",  // \x90 É 144, \xa4 ñ 164, \xe1 ß 225
       {"\x90mile Pe\xa4"
        "a Stra\xe1"
        "e",
        kHome, kCtrlRight, kCtrlRight, kInsert, "X"},
       "\x90mile Pe\xa4"
       "a XStra\xe1"
       "e"},
      {"ctrl+right to next word", {"een twee", kHome, kCtrlRight, kInsert, "X"}, "een Xtwee"},
      {"ctrl+right at the last word goes to the end",
       {"een twee", kHome, kCtrlRight, kCtrlRight, "X"},
       "een tweeX"},
      {"ctrl+end deletes to the end", {"abcdef", kHome, kRight, kRight, kCtrlEnd}, "ab"},
      {"escape empties the line", {"abc", "\x1b", "d"}, "d"},
      {"tab to the next multiple of eight", {"ab", kTab, "c"}, "ab      c"},
      {"tab at a multiple of eight adds eight", {kTab, "c"}, "        c"},
      {"up and down change nothing", {"ab", kUp, kDown, "c"}, "abc"},
      {"function keys and alt letters are ignored", {"a", scanKey(59), scanKey(16), "b"}, "ab"},
      {"code 144 is a character", {"\x90"}, "\x90"},
  };
  // A fresh TestRun per case keeps insert mode, leftover keys and screen contents from leaking
  // into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRun t;
    press(t, c.keys);
    t.platform.pressKey(kEnterKey);
    EXPECT_EQ(t.services.keyboard.readLine(), c.expected);
  }
}

// Each key a millisecond after the one before, so that the type-ahead buffer never holds more
// than one however long the text.
void typeKeyByKey(HeadlessPlatform& platform, const std::vector<Text>& keys) {
  Duration at{0};
  for (const Text& key : keys) platform.pressKey(key, at += std::chrono::milliseconds(1));
}

std::vector<Text> eachCharacter(const std::string& text) {
  std::vector<Text> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

TEST(ReadLineTest, LineIsLimitedTo255Characters) {
  TestRun t;
  std::vector<Text> keys = eachCharacter(std::string(256, 'x'));
  keys.push_back(kEnterKey);
  typeKeyByKey(t.platform, keys);
  EXPECT_EQ(t.services.keyboard.readLine(), std::string(255, 'x'));
  TestRun inserting;
  keys = eachCharacter(std::string(255, 'y'));
  keys.insert(keys.end(), {kHome, kInsert, "z", kEnterKey});
  typeKeyByKey(inserting.platform, keys);
  EXPECT_EQ(inserting.services.keyboard.readLine(), std::string(255, 'y'));
}

// The question takes row 1 and the entry starts on row 2, so Enter on an empty line must still
// move down to row 3.
TEST(ReadLineTest, EmptyEntryLeavesCursorOnTheNextRow) {
  TestRun t;
  t.services.console.printLine("vraag?");
  t.platform.pressKey(kEnterKey);
  EXPECT_EQ(t.services.keyboard.readLine(), "");
  EXPECT_EQ(t.services.console.row(), 3);
  EXPECT_EQ(t.services.console.column(), 1);
}

TEST(ReadLineTest, ShowsTheLineAndCursorWhileTyping) {
  TestRun t;
  Console& console = t.services.console;
  console.printLine("vraag?");
  t.platform.typeText("Anna");
  // The times on Left and Enter make readLine wait before each of them, which gives one frame with
  // the cursor after "Anna" and one with it on the last "a". Without the waits there would be no
  // separate screens to compare.
  t.platform.pressKey(kLeft, 1s);
  t.platform.pressKey(kEnterKey, 2s);
  EXPECT_EQ(t.services.keyboard.readLine(), "Anna");
  const auto screens = t.shownScreens();
  ASSERT_GE(screens.size(), 2u);
  // While waiting with the cursor after "Anna", the cursor cell is inverted (a solid block).
  EXPECT_EQ(screens[0][1], "Anna\xdb");
  // After Left the cursor inverts the "a" itself, which then matches no glyph.
  EXPECT_EQ(screens[1][1], "Ann?");
  // After Enter the cursor is gone.
  EXPECT_EQ(t.trimmedScreen()[1], "Anna");
  EXPECT_EQ(console.row(), 3);
}

// The reported cursor is an offset into the line counted from 0, so 4 after "Anna" means behind
// the last character and 0 means on the "A".
TEST(ReadLineTest, ThePlatformHearsTheLineAndItsCursorAfterEveryKey) {
  struct Case {
    const char* name;
    std::vector<Text> keys;  // no Enter: the entry waits after them
    Text line;
    std::size_t cursor;
  };
  const std::vector<Case> cases = {
      {"nothing typed yet", {}, "", 0},
      {"typed", {"Anna"}, "Anna", 4},
      {"the cursor moved back", {"Anna", kLeft, kLeft}, "Anna", 2},
      {"home", {"Anna", kHome}, "Anna", 0},
      {"backspace", {"Anna", kBackspace}, "Ann", 3},
      {"escape empties the line", {"Anna", kEscapeKey}, "", 0},
  };
  for (const Case& c : cases) {
    TestRun t;
    press(t, c.keys);
    // With no Enter queued, readLine runs out of script and throws. What the platform was told
    // last stays readable afterwards.
    EXPECT_THROW(t.services.keyboard.readLine(), ScriptFinished) << c.name;
    EXPECT_EQ(t.platform.typedLine(), c.line) << c.name;
    EXPECT_EQ(t.platform.typedCursor(), c.cursor) << c.name;
  }
}

TEST(ReadLineTest, InsertCursorIsTheLowerHalf) {
  TestRun t;
  t.platform.pressKey(kInsert);
  t.platform.pressKey(kEnterKey, 1s);
  t.services.keyboard.readLine();
  // The line is empty, so the cursor sits in the top left cell. The first frame is taken while
  // waiting for Enter, when Insert has already been handled.
  const CapturedFrame& frame = t.platform.frames().front();
  // Pixels are stored row by row, 320 to a row, so 3 * 320 is the left edge of the cell's fourth
  // pixel row and 4 * 320 that of the fifth. 7 * 320 + 7 is the cell's bottom right corner, which
  // shows that the half block spans the full width.
  EXPECT_EQ(frame.pixels[static_cast<std::size_t>(3) * 320], 0);   // upper half untouched
  EXPECT_EQ(frame.pixels[static_cast<std::size_t>(4) * 320], 15);  // lower half inverted
  EXPECT_EQ(frame.pixels[static_cast<std::size_t>(7) * 320 + 7], 15);
}

TEST(ReadLineTest, LongLineWrapsScrollsAndShrinks) {
  TestRun t;
  Console& console = t.services.console;
  // Prints r0 to r22 on rows 1 to 23. After two scrolls r2 is at the top and r22 is on row 21,
  // directly above the entry.
  for (int i = 0; i < 23; ++i) console.printLine("r" + std::to_string(i));
  // Entry starts on row 24, the last row of the viewport: typing past the row scrolls.
  t.platform.typeText(std::string(45, 'q'));
  // The wait before the first Backspace lets all 45 characters be shown, five of them on the
  // second row. The two deletions then have to erase cells that were really drawn.
  t.platform.pressKey(kBackspace, 1s);
  t.platform.pressKey(kBackspace);
  t.platform.pressKey(kEnterKey, 2s);
  EXPECT_EQ(t.services.keyboard.readLine(), std::string(43, 'q'));
  const auto rows = t.trimmedScreen();
  // Two scrolls: one when the line reached row 25, one for the line end on the last row.
  EXPECT_EQ(rows[0], "r2");
  // The 43 characters left are split 40 and 3 over the two rows. The first part moved up from row
  // 24 to row 22, which is index 21.
  EXPECT_EQ(rows[21], std::string(40, 'q'));
  EXPECT_EQ(rows[22], "qqq");  // the two deleted characters are blanked again
  EXPECT_EQ(rows[23], "");
  EXPECT_EQ(rows[24], "");
  EXPECT_EQ(console.row(), 24);
}

// Filling the 40 columns already takes the entry to the next row. Enter must not add another line
// end there, or the cursor would finish on row 3 with a blank row in between.
TEST(ReadLineTest, LineThatFillsTheRowEndsOnTheRowBelow) {
  TestRun t;
  t.platform.typeText(std::string(40, 'v'));
  t.platform.pressKey(kEnterKey);
  t.services.keyboard.readLine();
  EXPECT_EQ(t.services.console.row(), 2);
  EXPECT_EQ(t.services.console.column(), 1);
}

TEST(ReadLineTest, CtrlCAndCtrlBreakBreakOffDiscardingTypeAhead) {
  for (const Text& breakKey : {Text("\x03"), kCtrlBreakKey}) {
    TestRun t;
    t.platform.typeText("An");
    t.platform.pressKey(breakKey);
    // This key is queued behind the break. The poll after the failure must not find it, since it
    // would otherwise answer the next question or close the failure screen.
    t.platform.typeText("x");
    try {
      t.services.keyboard.readLine();
      ADD_FAILURE() << "no break";
    } catch (const PresentationFailure& failure) {
      EXPECT_EQ(failure.message, "*Break*");
    }
    EXPECT_EQ(t.services.keyboard.pollKey(), "");
  }
}

TEST(ReadLineTest, BreakScreenWaitsForOneFreshKeyAndEndsWithFailureCode) {
  TestRun t;
  t.platform.typeText("hoe heet jorp zijn vriendinnetje?");  // typed as a name, then broken off
  t.platform.pressKey("\x03");
  t.platform.typeText("zz");
  t.platform.pressKey("k", 5s);
  // Plays the scene through to its exit code. The -1 stands for a run that gave no code, so it
  // can't be mistaken for the expected failure code 1.
  EXPECT_EQ(t.play(SceneId::Questions).value_or(-1), 1);
  EXPECT_EQ(t.platform.now(), 5s);  // the typed-ahead keys did not end it
  const auto rows = t.trimmedScreen();
  EXPECT_EQ(rows[0], "hoe heet jorp zijn vriendinnetje?");
  EXPECT_EQ(rows[1], "typ in als je durft.");
  // The unfinished entry stays on the screen, and the break message starts on a row of its own
  // below it, although Enter was never pressed.
  EXPECT_EQ(rows[2], "hoe heet jorp zijn vriendinnetje?");
  EXPECT_EQ(rows[3], "*Break*");
  EXPECT_EQ(rows[4], "Hit any key to return to system");
}

TEST(PollKeyTest, ReturnsKeysInOrderWithoutWaiting) {
  TestRun t;
  Keyboard& keyboard = t.services.keyboard;
  // An empty text means that no key is waiting. The clock still at 0 shows that the poll did not
  // sleep.
  EXPECT_EQ(keyboard.pollKey(), "");
  EXPECT_EQ(t.platform.now(), 0s);
  t.platform.pressKey(kUp);
  t.platform.pressKey(kCtrlBreakKey);
  t.platform.pressKey("5");
  const Text up = keyboard.pollKey();
  // Stops the test here if the key has another length, because the next two lines index into it.
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0], '\0');
  EXPECT_EQ(up[1], 'H');
  // One poll skips the break key and goes on to the "5" behind it. Returning an empty text at that
  // point would look like no key pressed.
  EXPECT_EQ(keyboard.pollKey(), "5");  // Ctrl+Break is not a key for the game
  EXPECT_EQ(keyboard.pollKey(), "");
}

TEST(PollKeyTest, WaitKeySleepsUntilTheKeyComes) {
  TestRun t;
  t.platform.pressKey("j", 3s);
  EXPECT_EQ(t.services.keyboard.waitKey(), "j");
  EXPECT_EQ(t.platform.now(), 3s);
  EXPECT_EQ(t.platform.frames().size(), 1u);  // the screen was shown once before sleeping
}

// No keys are queued for the first three waits, so each one throws after telling the platform its
// kind, and that kind can then be read back.
TEST(PollKeyTest, ThePlatformHearsWhatAKeyWaitIsFor) {
  TestRun t;
  EXPECT_THROW(t.services.keyboard.waitAnyKey(), ScriptFinished);
  EXPECT_EQ(t.platform.lastKeyWait(), KeyWait::anyKey);
  EXPECT_THROW(t.services.keyboard.waitKey(), ScriptFinished);
  EXPECT_EQ(t.platform.lastKeyWait(), KeyWait::choice) << "a choice's wait is not for any key";
  // The held last screen of a run waits for any key, which ends the run.
  EXPECT_THROW(t.services.endProgram(), ScriptFinished);
  EXPECT_EQ(t.platform.lastKeyWait(), KeyWait::endOfRun);
  // A key ends the wait, and the next wait is a choice's again.
  t.platform.pressKey("x", 1s);
  // This wait returns normally because "x" is queued. The choice wait after it must report its own
  // kind and not leave anyKey standing.
  t.services.keyboard.waitAnyKey();
  EXPECT_THROW(t.services.keyboard.waitKey(), ScriptFinished);
  EXPECT_EQ(t.platform.lastKeyWait(), KeyWait::choice);
}

TEST(TextTest, OrderAndEquality) {
  struct Case {
    Text a, b;
    bool before;
  };
  // Texts compare character by character, and a text that is the start of a longer one comes
  // first, so the empty text precedes "1". Characters count as 0 to 255: code 144 comes after "z"
  // (122), whereas as a signed char it would be -112 and come before it. A scan key sorts before
  // "1" because of its leading NUL.
  for (const Case& c : std::vector<Case>{{"", "1", true},
                                         {"0", "1", true},
                                         {"9", ":", true},
                                         {scanKey('H'), "1", true},
                                         {"1", "", false},
                                         {"1", "1", false},
                                         {"a", "ab", true},
                                         {"\x90", "z", false},
                                         {"z", "\x90", true}}) {
    SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
    EXPECT_EQ(textBefore(c.a, c.b), c.before);
  }
  // Equality takes case and trailing blanks into account, so a typed answer has to be normalised
  // before comparing if those should not matter.
  EXPECT_NE(Text("j"), Text("J"));
  EXPECT_NE(Text("j"), Text("j "));
  EXPECT_EQ(charText(27), "\x1b");
  EXPECT_EQ(charText(144), "\x90");
  // Code 0 gives a text of length one holding NUL, which is different from the empty text that
  // means no key.
  EXPECT_EQ(charText(0), Text(1, '\0'));
  // 256 and -1 lie just outside the range 0 to 255. They must fail and not be cut to eight bits,
  // which would turn them into codes 0 and 255.
  EXPECT_THROW(charText(256), PresentationFailure);
  EXPECT_THROW(charText(-1), PresentationFailure);
}

}  // namespace
}  // namespace jorp::test
