// The first screens of a run, played on the headless platform with scripted keys: dedication,
// the name and age questions, the main menu and the quit confirmation.
#include <gtest/gtest.h>

#include "shell/startup.h"
#include "support/screens.h"
#include "support/story_screens.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

const Screen kDedication = {
    "Dit is het spannende en ontroerende",
    "verhaal van Grote Jorpinus",
};

Screen confirmation(const std::string& nameRow) {
  return {"wil je echt weg?", nameRow, "opgesloten (zie verhaal)", "toets: j of n"};
}

TEST(FirstScreensTest, FromStartToQuit) {
  TestRun t;
  t.pressKeysOneBySecond({"A",        "n",        "n",       "a",        kEnterKey,  // the name
                          "0",        "x",        kEnterKey, kEscapeKey, scanKey(72),
                          "5",                                     // refused, then 5
                          "k",        "l",                         // the two key-waits
                          kEscapeKey, "4",        "3",             // main menu
                          "J",        kEscapeKey, "N",       "n",  // confirmation, back
                          "3",        "j",        "q"});           // the farewell stays until a key
  ASSERT_EQ(t.play(), 0);
  t.saveScreenshot("farewell");
  const std::vector<Screen> shown = t.shownScreens();
  ASSERT_FALSE(shown.empty());

  // The dedication: ten lines and an empty one, each at most 40 characters, then the question.
  const Screen& first = shown.front();
  EXPECT_EQ(first[0], kDedication[0]);
  EXPECT_EQ(first[1], kDedication[1]);
  for (int r = 2; r < 10; ++r) EXPECT_FALSE(first[r].empty()) << r;
  EXPECT_EQ(first[10], "");
  EXPECT_EQ(first[11], "hoe heet jorp zijn vriendinnetje?");
  EXPECT_EQ(first[12], "typ in als je durft.");
  EXPECT_EQ(first[13], "\xdb");  // the entry's cursor
  for (int r = 14; r < 25; ++r) EXPECT_EQ(first[r], "");

  Screen typed = first;
  typed[13] = "Anna\xdb";
  const Screen echo = {"oh, heet jouw vriendin Anna?", "eeh... dah wis ik niet.",
                       "maar goed, Jorp, hoe oud ben je nu?", "typ in:"};
  const Screen age = {"Zo, dus jij bent 5 hm, je lijkt", "ouder dan je bent.",
                      "maar dat maakt niet uit, laten", "we naar het hoofdmenu gaan"};
  Screen ageAgain = age;
  ageAgain.push_back("druk nog maar een keer");
  Screen farewell = confirmation("Anna blijft dan voor altijd");
  farewell.push_back("thank you for trying this bugfullprogram");
  expectScreensInOrder(
      shown, {typed, echo, age, ageAgain, kMainMenu, confirmation("Anna blijft dan voor altijd"),
              kMainMenu, confirmation("Anna blijft dan voor altijd"), farewell});

  // Refused age keys show nothing: the screen after the echo is the age screen.
  for (std::size_t i = 0; i + 1 < shown.size(); ++i)
    if (shows(shown[i], echo)) {
      EXPECT_TRUE(shows(shown[i + 1], age));
    }
  // The farewell was shown at the "j", the 22nd key, and stayed until the next one.
  EXPECT_EQ(t.platform.frames().back().time, 22s);
  EXPECT_EQ(t.platform.now(), 23s);
  EXPECT_EQ(t.run.vars.girlfriendName, "Anna");
  EXPECT_EQ(t.run.vars.ageKey, "5");
}

TEST(FirstScreensTest, WelcomeTunePlaysWhileTheDedicationPrints) {
  TestRun t;
  EXPECT_EQ(startup(t.run), SceneId::Questions);
  EXPECT_EQ(t.platform.now(), 0s);  // the tune did not hold the start-up
  EXPECT_EQ(t.trimmedScreen()[1], "verhaal van Grote Jorpinus");
  // A foreground rest queued behind it waits for the whole tune: ten notes, about 4.6 s.
  t.services.sound.playMusic("mfp64");
  EXPECT_GT(t.platform.now(), 4500ms);
  EXPECT_LT(t.platform.now(), 4700ms);
}

TEST(FirstScreensTest, EndingTheProgramSilencesTheTuneAtOnce) {
  TestRun t;
  startup(t.run);
  t.platform.pressKey("x", 1s);  // the key that ends the last screen
  EXPECT_THROW(t.services.endProgram(), ProgramEnd);
  EXPECT_EQ(t.platform.now(), 1s);
  t.services.sound.playMusic("mfp64");
  EXPECT_LT(t.platform.now(), 1s + 40ms);  // only the rest itself: the tune stopped at the end
}

TEST(FirstScreensTest, NamesOfEveryLength) {
  struct Case {
    const char* name;
    std::string girlfriend;
    Screen echoTop;
    std::string confirmationRow;  // row 2 of the quit confirmation (its start)
  };
  const std::vector<Case> cases = {
      {"empty", "", {"oh, heet jouw vriendin ?"}, " blijft dan voor altijd"},
      {"fits the row",
       "Marieke de Vries",
       {"oh, heet jouw vriendin Marieke de Vries?"},
       "Marieke de Vries blijft dan voor altijd"},
      {"moves whole to the next row",
       "Marieke van Dongen",
       {"oh, heet jouw vriendin", "Marieke van Dongen?"},
       "Marieke van Dongen"},
      {"wraps",
       std::string(45, 'm'),
       {"oh, heet jouw vriendin", std::string(40, 'm'), "mmmmm?"},
       std::string(40, 'm')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRun t;
    t.platform.typeText(c.girlfriend);
    t.pressKeysOneBySecond({kEnterKey, "7", " ", " ", "3"});
    EXPECT_EQ(t.play(), std::nullopt);
    EXPECT_EQ(t.run.vars.girlfriendName, c.girlfriend);
    bool echoed = false;
    for (const Screen& screen : t.shownScreens())
      echoed = echoed || std::equal(c.echoTop.begin(), c.echoTop.end(), screen.begin());
    EXPECT_TRUE(echoed);
    EXPECT_EQ(t.trimmedScreen()[1], c.confirmationRow);
  }
}

TEST(FirstScreensTest, TypeAheadIsTakenByTheNextWait) {
  TestRun t;
  t.pressKeysOneBySecond({kEnterKey, "9"});
  t.platform.typeText("ab", 10s);  // both waits' keys at once
  EXPECT_EQ(t.play(), std::nullopt);
  const std::vector<Screen> shown = t.shownScreens();
  EXPECT_TRUE(shows(shown.back(), kMainMenu));
  EXPECT_EQ(t.platform.now(), 10s);
  EXPECT_EQ(t.platform.frames().back().time, 10s);  // the second wait did not wait
}

TEST(FirstScreensTest, MenuChoicesAreExactLowerCaseDigitsAndLetters) {
  struct Case {
    const char* name;
    std::vector<Text> keys;
    std::optional<int> exitCode;
    Screen finalTop;
    std::size_t frames;
  };
  const Screen confirm = confirmation(" blijft dan voor altijd");
  const std::vector<Case> cases = {
      {"escape redraws the menu", {kEscapeKey}, std::nullopt, kMainMenu, 2},
      {"capital J redraws the confirmation", {"3", "J"}, std::nullopt, confirm, 3},
      {"escape redraws the confirmation", {"3", kEscapeKey}, std::nullopt, confirm, 3},
      {"n returns to the menu", {"3", "n"}, std::nullopt, kMainMenu, 3},
      {"j quits with code 0 after one more key", {"3", "j", " "}, 0, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRun t;
    t.run.vars.girlfriendName = "";
    t.pressKeysOneBySecond(c.keys);
    EXPECT_EQ(t.play(SceneId::MainMenu), c.exitCode);
    if (!c.finalTop.empty()) {
      EXPECT_TRUE(shows(t.trimmedScreen(), c.finalTop)) << joinRows(t.trimmedScreen());
    }
    EXPECT_EQ(t.platform.frames().size(), c.frames);
  }
}

}  // namespace
}  // namespace jorp::test
