// The scene idioms: how a row with a name is printed, and the order of a choice prompt's tests.
#include "scene_idioms.h"

#include <gtest/gtest.h>

#include "support/test_run.h"

namespace jorp::test {
namespace {

// Pieces and joined text part ways when a row is too long. As separate pieces, 19 characters plus
// a 25-letter name make 44, more than the 40 columns, so the name moves whole to the next row.
TEST(SceneIdiomsTest, PiecesMoveByTheFitRuleAndJoinedTextsWrap) {
  const std::string name(25, 'n');
  struct Case {
    const char* what;
    std::vector<std::string> expected;
  };
  TestRun pieces;
  printLines(pieces.run, {{"2 wat weet jij van ", name}, "volgende"});
  EXPECT_EQ(pieces.trimmedScreen()[0], "2 wat weet jij van");
  EXPECT_EQ(pieces.trimmedScreen()[1], name);
  EXPECT_EQ(pieces.trimmedScreen()[2], "volgende");

  TestRun joined;
  // Joined into one text, the same kind of row is cut at column 40 instead: 3 + 25 + 12 characters
  // fill it, and the remaining "xxx ?" wraps.
  printLines(joined.run, {Text("en ") + name + std::string(15, 'x') + " ?", "volgende"});
  EXPECT_EQ(joined.trimmedScreen()[0], "en " + name + std::string(12, 'x'));
  EXPECT_EQ(joined.trimmedScreen()[1], "xxx ?");
  EXPECT_EQ(joined.trimmedScreen()[2], "volgende");

  TestRun empty;
  // An empty piece adds nothing between its neighbours, but an empty line still takes up a row:
  // two lines printed from row 1 leave the cursor on row 3.
  printLines(empty.run, {{"maar ik ben geen ", "", "-"}, ""});
  EXPECT_EQ(empty.trimmedScreen()[0], "maar ik ben geen -");
  EXPECT_EQ(empty.services.console.row(), 3);
}

TEST(SceneIdiomsTest, ChoicePromptTestsOptionsThenEscapeThenOtherKeys) {
  struct Case {
    const char* what;
    std::vector<Text> keys;
    OtherKey otherKey;
    SceneId next;
    std::size_t keysRead;
  };
  // SceneId::Bank stands for the prompt's own scene, so getting it back means "show again". With
  // PollAgain the prompt keeps reading instead: of "x", "2", "9", "1" the first three are dropped
  // and the fourth picks Bakery, hence keysRead 4.
  const std::vector<Case> cases = {
      {"first option", {"1"}, OtherKey::ShowAgain, SceneId::Bakery, 1},
      {"gated option not offered", {"2"}, OtherKey::ShowAgain, SceneId::Bank, 1},
      {"duplicate key: the first offered wins", {"3"}, OtherKey::ShowAgain, SceneId::Statue, 1},
      {"escape", {kEscapeKey}, OtherKey::ShowAgain, SceneId::MainMenu, 1},
      {"other key shows again", {"x"}, OtherKey::ShowAgain, SceneId::Bank, 1},
      {"special key never matches", {scanKey('1')}, OtherKey::ShowAgain, SceneId::Bank, 1},
      {"poll again until an option", {"x", "2", "9", "1"}, OtherKey::PollAgain, SceneId::Bakery, 4},
      {"poll again until escape", {"x", kEscapeKey}, OtherKey::PollAgain, SceneId::MainMenu, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRun t;
    t.pressKeysOneBySecond(c.keys);
    const SceneId next = choicePrompt(t.run,
                                      {{"1", SceneId::Bakery},
                                       {"2", SceneId::Crossroads, false},
                                       {"3", SceneId::Statue},
                                       {"3", SceneId::Duel}},
                                      SceneId::Bank, c.otherKey);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(t.platform.keysLeft(), c.keys.size() - c.keysRead);
    // The last key read is stored even when it matched no option. The index needs keysRead to be
    // at least 1, which holds for each case above.
    EXPECT_EQ(t.run.vars.lastKey, c.keys[c.keysRead - 1]);
  }
}

// The platform hears which waits any key ends (a tap may stand for it) and which want a choice.
TEST(SceneIdiomsTest, KeyWaitsAndReplyScreensWaitForAnyKeyAChoicePromptForAChoice) {
  {
    TestRun t;
    // With no keys scripted the wait ends in ScriptFinished, and the kind of wait can still be
    // read from the platform afterwards.
    EXPECT_THROW(keyWait(t.run), ScriptFinished);
    EXPECT_EQ(t.platform.lastKeyWait(), KeyWait::anyKey);
  }
  {
    TestRun t;
    EXPECT_THROW(replyScreen(t.run, {"toets een toets"}, SceneId::Bank), ScriptFinished);
    EXPECT_EQ(t.platform.lastKeyWait(), KeyWait::anyKey);
  }
  {
    TestRun t;
    // One key lets keyWait return, so the platform has already recorded an any-key wait, and the
    // prompt has to replace it with a choice.
    t.pressKeysOneBySecond({" "});
    keyWait(t.run);
    EXPECT_THROW(choicePrompt(t.run, {{"1", SceneId::Bakery}}, SceneId::Bank), ScriptFinished);
    EXPECT_EQ(t.platform.lastKeyWait(), KeyWait::choice);
  }
}

}  // namespace
}  // namespace jorp::test
