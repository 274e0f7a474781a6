// Whole games as deterministic replays: from the start-up through all three villages to each of
// the two endings, every key scripted, on the headless platform's virtual clock.
#include <gtest/gtest.h>

#include "support/playthroughs.h"
#include "support/screens.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

// The first rows of screens a whole game must pass through, in this order.
const std::vector<std::string> kMilestones = {
    "Dit is het spannende en ontroerende",
    "welkom in het kopmenu",
    "Op een dag werd Jorp geboren,",
    "Grote Jorp ging dus op pad.",
    "Jorp kwam aan in Kerkenhuis.",
    "Ik zou graag wat belegde broodjes",
    "Grote Jorp komt de WHFTZ-bank binnen",
    "Nou, hier vervelend pestventje,",
    "hier is je worst ventje",
    "Heerlijk, worst!",
    "Jorp liep door het donkere woud.",
    "Mooi, zegt het beeld, je kunt naar",
    "Ik ben 1 van die experimenten.",
    "Grote Jorp ging dus op pad.",
    "Jorp komt huisenkerk binnen.",
    "tuurlijk mag je leren zingen,",
    "Jorp begint met zingen.",
    "Jorp gebruikt de magneet en grijpt de",
    "Grote Jorp ging dus op pad.",
    "Jorp kwam Laatookmaar binnen,",
    "Je komt de apotheek binnen, je ziet een",
    "Grote Jorp stapt de apotheek van",
    "Hier zijn de asperines zegt Jorp",
    "Hier is je tip ventje, het beste is om",
    "Als je mij kan verslaan, wordt ik",
    "Jorp en Jorp gaan vechten.",
    "Grote Jorp ging dus op pad.",
    "Jorp had alle 3 de steden uitgespeeld,",
    "Terwijl jij daar achter het scherm de",
};

// The run showed screens with these first rows, in this order (other screens between).
void expectMilestones(const TestRun& t, const std::vector<std::string>& milestones) {
  std::vector<Screen> tops;
  for (const std::string& row : milestones) tops.push_back(top({row}));
  expectScreensInOrder(t.shownScreens(), tops);
}

// Plays a whole game as a patient player: each key a second after the game waits for it, so
// every screen is seen, the last one (which ignores keys typed before it) included.
std::optional<int> playWholeGame(TestRun& t, const Keys& finale) {
  t.platform.answerWaits(concat({kToTheFinale, finale, {"q"}}));
  return t.play();
}

TEST(WholeGameTest, FromTheStartUpToTheVictoryAndTheCredits) {
  TestRun t;
  EXPECT_EQ(playWholeGame(t, {"1", " ", " "}), 0);
  t.saveScreenshot("whole-game-credits");
  std::vector<std::string> milestones = kMilestones;
  milestones.insert(milestones.end(), {"toets een toets", "Hoera! je hebt de avonturen van grote",
                                       "Thank jou voor starting up de avonturen van Grote Jorp"});
  expectMilestones(t, milestones);
  EXPECT_EQ(t.services.console.mode().number, 12);
  EXPECT_EQ(t.platform.keysLeft(), 0u);
  // The credits stayed a second, until the last key.
  EXPECT_EQ(t.platform.now(), t.platform.frames().back().time + 1s);
  const GameVariables& v = t.run.vars;
  EXPECT_EQ(v.doneKerkenhuis + v.doneHuisenkerk + v.doneLaatookmaar, "111");
}

TEST(WholeGameTest, FromTheStartUpToGameOver) {
  TestRun t;
  EXPECT_EQ(playWholeGame(t, {"2"}), 0);
  t.saveScreenshot("whole-game-game-over");
  std::vector<std::string> milestones = kMilestones;
  milestones.push_back("                    Game over");
  expectMilestones(t, milestones);
  EXPECT_EQ(t.services.console.mode().number, 12);
  EXPECT_EQ(t.platform.now(), t.platform.frames().back().time + 1s);
}

}  // namespace
}  // namespace jorp::test
