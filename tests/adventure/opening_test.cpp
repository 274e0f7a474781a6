// The story opening with its tune and redo gag, and the crossroads with its village gate, played
// with scripted keys on the headless platform.
#include "adventure/opening.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/screens.h"
#include "support/story_screens.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

struct StoryRun : TestRun {
  explicit StoryRun(std::string name = "Anna") {
    run.assets = gameAssets();
    run.vars.girlfriendName = std::move(name);
  }
};

// The opening's screen at its first key-wait: 22 rows and the first "?" of the gag, scrolled up
// by one row (the gag's empty line ends on the last printing row).
TEST(StoryOpeningTest, TellsTheStoryDrawsTheHeroAndStartsTheTune) {
  StoryRun t;
  EXPECT_EQ(t.play(SceneId::StoryOpening), std::nullopt);
  t.saveScreenshot("story-opening");
  const Screen screen = t.trimmedScreen();
  EXPECT_EQ(screen[0], "en zijn ouders wilden hem Piet noemen,");  // row 1 scrolled away
  EXPECT_EQ(screen[3].substr(0, 12), "Dit is jorp:");              // the face stands behind it
  EXPECT_EQ(screen[6], "was ontmoette hij Anna");
  EXPECT_EQ(screen[14], "Gurbo Kwabbelaar en die snode snoodling");
  EXPECT_EQ(screen[15], "ontvoerde Anna");
  EXPECT_EQ(screen[20], "toets een toets");
  EXPECT_EQ(screen[21], "?");
  EXPECT_EQ(screen[22], "");

  // The gag waits for the tune's tail to fit in the queue: about twelve seconds.
  const Duration firstQuestion = t.platform.frames().back().time;
  EXPECT_GT(firstQuestion, 11500ms);
  EXPECT_LT(firstQuestion, 13000ms);
}

TEST(StoryOpeningTest, FaceStandsRightOfItsCaption) {
  StoryRun t;
  t.services.console.clearScreen();
  t.services.drawing.drawString("bm110,34" + t.run.assets.figureHero);
  const Framebuffer face = t.services.display.framebuffer();

  StoryRun story;
  story.play(SceneId::StoryOpening);
  // Before the gag scrolled the screen: the frame presented while the tune filled the queue.
  const CapturedFrame& beforeGag = story.platform.frames().front();
  for (int y = 30; y < 48; ++y)
    for (int x = 97; x < 125; ++x) {
      const std::uint8_t expected = face.at(x, y);
      if (expected != 0) {
        EXPECT_EQ(beforeGag.pixels[y * 320 + x], expected) << x << "," << y;
      }
    }
}

TEST(StoryOpeningTest, RedoGagTakesFiveKeysThenOneMoreToTheCrossroads) {
  StoryRun t;
  // Escape at the key-waits is an ordinary key: the opening goes on.
  t.platform.pressKey("a", 20s);
  for (int i = 0; i < 5; ++i) t.platform.pressKey(kEscapeKey, 21s + i * 1s);
  EXPECT_EQ(storyOpening(t.run), SceneId::Crossroads);
  EXPECT_EQ(t.platform.keysLeft(), 0u);
  EXPECT_EQ(t.platform.now(), 25s);
  const Screen screen = t.trimmedScreen();
  const Screen tail = {"?", "", "redo from start", "haat je dat ook al zo?",
                       "laten we maar gauw verder gaan..."};
  // The gag scrolled the screen: its end stands on the last printing rows.
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), screen.begin() + 24 - 1 - 5))
      << joinRows(screen);
  EXPECT_EQ(std::count(screen.begin(), screen.end(), "redo from start"), 5);
}

TEST(StoryOpeningTest, LongNameWrapsItsRowsAndLeavesTheFaceInPlace) {
  StoryRun t(std::string(30, 'n'));
  EXPECT_EQ(t.play(SceneId::StoryOpening), std::nullopt);
  const Screen screen = t.trimmedScreen();
  // "was ontmoette hij " leaves 22 columns: the name moves whole to the next row.
  // "ontvoerde " leaves 30: the name fits exactly. One row more than with a short name.
  // With the gag's first lines the screen has scrolled by two rows.
  EXPECT_EQ(screen[4], "Later toen Jorp al een grote jongen");
  EXPECT_EQ(screen[5], "was ontmoette hij");
  EXPECT_EQ(screen[6], std::string(30, 'n'));
  EXPECT_EQ(screen[15], "ontvoerde " + std::string(30, 'n'));
  EXPECT_EQ(screen[16], "");
}

struct CrossroadsCase {
  const char* name;
  bool kerkenhuis, huisenkerk, laatookmaar;  // done flags
  Text key;
  SceneId next;
};

TEST(CrossroadsTest, EntersOnlyUnfinishedVillagesAndTheFinaleOnceAllAreDone) {
  const std::vector<CrossroadsCase> cases = {
      {"1 Huisenkerk", false, false, false, "1", SceneId::HuisenkerkArrival},
      {"2 Kerkenhuis", false, false, false, "2", SceneId::KerkenhuisArrival},
      {"3 Laatookmaar", false, false, false, "3", SceneId::LaatookmaarArrival},
      {"Escape", false, false, false, kEscapeKey, SceneId::MainMenu},
      {"unknown key", false, false, false, "4", SceneId::Crossroads},
      {"special key", false, false, false, scanKey(0x3b), SceneId::Crossroads},
      {"finished Kerkenhuis", true, false, false, "2", SceneId::Crossroads},
      {"finished Huisenkerk", false, true, false, "1", SceneId::Crossroads},
      {"finished Laatookmaar", false, false, true, "3", SceneId::Crossroads},
      {"two done, the third open", true, false, true, "1", SceneId::HuisenkerkArrival},
      {"two done, Escape", true, true, false, kEscapeKey, SceneId::MainMenu},
      {"all done, a digit", true, true, true, "2", SceneId::FinaleFirstAside},
      {"all done, Escape", true, true, true, kEscapeKey, SceneId::FinaleFirstAside},
      {"all done, a letter", true, true, true, "x", SceneId::FinaleFirstAside},
  };
  for (const CrossroadsCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoryRun t;
    if (c.kerkenhuis) t.run.vars.doneKerkenhuis = "1";
    if (c.huisenkerk) t.run.vars.doneHuisenkerk = "1";
    if (c.laatookmaar) t.run.vars.doneLaatookmaar = "1";
    t.platform.pressKey(c.key, 1s);
    EXPECT_EQ(crossroads(t.run), c.next);
    EXPECT_TRUE(shows(t.trimmedScreen(), kCrossroads)) << joinRows(t.trimmedScreen());
    EXPECT_EQ(t.run.vars.lastKey, c.key);
    EXPECT_EQ(t.services.console.row() - 1, 16);
  }
}

TEST(CrossroadsTest, FinishedVillageRedrawsWithoutAMessage) {
  StoryRun t;
  t.run.vars.doneKerkenhuis = "1";
  t.pressKeysOneBySecond({"2", "2"});
  EXPECT_EQ(t.play(SceneId::Crossroads), std::nullopt);
  for (const Screen& screen : t.shownScreens()) EXPECT_TRUE(shows(screen, kCrossroads));
  EXPECT_EQ(t.platform.frames().size(), 3u);  // drawn, and drawn anew after each "2"
}

}  // namespace
}  // namespace jorp::test
