// Huisenkerk played on the headless platform: the errand chain from the crossroads and back, the
// rows of every scene for short and long names, the gym's tune on every showing, the lesson and
// the song given once, and what Escape and stray keys do at the village's waits and prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/screens.h"
#include "support/story_screens.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

const Screen kArrivalStory =
    Screen{"Jorp komt huisenkerk binnen."} + told(8) + Screen{"", "toets een toets."};

Screen gymScreen(bool hadSingingLesson, const Screen& nameRows = {"2 wat weet jij van Anna"}) {
  Screen rows =
      Screen{"Grote Jorp stapt de gymzaal binnen."} + told(5) +
      Screen{"Wat vraagt Jorp?", "", "1 Waarom is hier het eurovisie-", "  songfestival?", ""} +
      nameRows +
      Screen{"  en Gurbo Kwabbelaar?", "", "3 Wat valt er te winnen?", "",
             "4 Wat doe ik hier? Doei!"};
  if (hadSingingLesson) rows = rows + Screen{"", "5 mag ik wat zingen?"};
  return rows;
}

Screen gymReply1Screen(const Screen& nameRows) {
  return Screen{"Nou ventje, dat zou ik echt niet weten,"} + told(5) + nameRows +
         Screen{"", "toets een toets"};
}

const Screen kGymReply2 = Screen{"Ja, die is hier in het dorp geweest,"} + told(2);

const Screen kGymReply3 =
    Screen{"Er valt hier niks bijzonders te winnen,", "de eerste prijs is een magneet"} + told(4) +
    Screen{"Zoals je hoort, niks bijzonders"};

const Screen kSingingScene = Screen{"Jorp begint met zingen."} + told(5) +
                             Screen{"Een jankend jury lid geeft hem de", "magneet."} + told(2);

const Screen kFootballClub = Screen{"Jorp stapt de voetbalclub binnen."} + told(2) +
                             Screen{
                                 "Wat vraagt ie?",
                                 "",
                                 "1 Wat weet je van Gurbo Kwabbelaar?",
                                 "",
                                 "2 Waarom zijn jullie zo blij?",
                                 "",
                                 "3 mag ik een zangles?",
                                 "",
                                 "4 eeh... laat ook maar",
                             };

const Screen kFootballReply1 =
    Screen{"Wat, Gurbo? oh die!"} + told(8) + Screen{"", "", "toets een toets"};

const Screen kFootballReply2 =
    Screen{"Jochie, als je het nog niet wist,"} + told(4) +
    Screen{"", "Tegen wie speelden jullie? vraagt Jorp", "", "eeh... niemand, afijn"};

const Screen kSingingLesson =
    Screen{"tuurlijk mag je leren zingen,", "laten we beginnen.", ""} + told(4) +
    Screen{"je kunt wel meedoen met het eurovisie-", "songfestival!'", "", "toets een toets"};

Screen hideoutScreen(bool hasMagnet) {
  Screen rows = Screen{"Grote Jorp loopt de geheime"} + told(11) +
                Screen{"juist ja, en waarvoor kom jij hier?", "", "1 om je geld te stelen.", "",
                       "2 laat ook maar"};
  if (hasMagnet) rows = rows + Screen{"", "3 gebruik magneet op geld"};
  return rows;
}

const Screen kFailedTheft = Screen{"mijn geld? kom nou!"} + told(4);

const Screen kMagnetEnding = Screen{"Jorp gebruikt de magneet en grijpt de", "zak met geld."} +
                             told(6) +
                             Screen{"Grote Jorp vindt het wel genoeg voor dit",
                                    "dorpje en gaat koen verder met zijn", "avontuur."};

bool showsCrossroads(const Screen& screen) {
  return shows(screen, kCrossroads);
}

bool showsMainMenu(const Screen& screen) {
  return shows(screen, kMainMenu);
}

// A run standing at the start of Huisenkerk's scenes, with the assets the start-up would set.
struct VillageRun : TestRun {
  explicit VillageRun(bool hadSingingLesson = false, bool hasMagnet = false,
                      std::string name = "Anna") {
    run.assets = gameAssets();
    run.vars.girlfriendName = std::move(name);
    if (hadSingingLesson) run.vars.huisenkerk.hadSingingLesson = "1";
    if (hasMagnet) run.vars.huisenkerk.hasMagnet = "1";
  }
  // Presses the keys before the run starts, so each is taken the moment the game asks.
  void typeAhead(const std::vector<Text>& keys) {
    for (const Text& key : keys) platform.pressKey(key);
  }
  // Scripts the keys with this much time between them, so the game stands waiting at each.
  void pressKeysEvery(const std::vector<Text>& keys, Duration gap) {
    Duration at = platform.now();
    for (const Text& key : keys) platform.pressKey(key, at += gap);
  }
  // How long a foreground rest queued now waits, from the start of the run: the end of every
  // note the game has queued so far.
  Duration musicEnd() {
    services.sound.playMusic("mfp64");
    return platform.now();
  }
};

// How long a tune sounds when nothing else is queued.
Duration soundingTime(const Text& tune) {
  VillageRun t;
  t.services.sound.playMusic("mf" + tune);
  return t.platform.now();
}

// The queue ends near `expected`: within the last notes' gaps and the closing rest, and far from
// one tune more or less.
void expectMusicEndsNear(Duration end, Duration expected) {
  EXPECT_GT(end, expected - 1s);
  EXPECT_LT(end, expected + 1s);
}

TEST(HuisenkerkTest, TheErrandsFromTheCrossroadsAndBack) {
  VillageRun t;
  // 20 s apart: longer than the loading pause and than any wait for the music queue, so every
  // screen is shown before its key comes.
  const std::vector<Text> keys = {
      "1",                        // crossroads: Huisenkerk
      "k",                        // arrival story
      "1", "4",                   // gym without the lesson, back to the square
      "2", "3", "k",        "4",  // football club, the lesson, back to the square
      "3", "2",                   // hideout without the magnet, back to the square
      "1", "5", "k",        "4",  // gym: singing wins the magnet, back to the square
      "3", "3", kEscapeKey,       // hideout: the magnet, the ending's key-wait
      "1",                        // Huisenkerk is done: the crossroads only redraws
  };
  t.pressKeysEvery(keys, 20s);
  EXPECT_EQ(t.play(SceneId::Crossroads), std::nullopt);
  const std::vector<Screen> shown = t.shownScreens();

  // The loading screen: the two texts below the village picture.
  bool loadingShown = false;
  for (const Screen& screen : shown)
    if (screen[19] == "          entering huisenkerk" &&
        screen[20] == "       please wait while loading")
      loadingShown = true;
  EXPECT_TRUE(loadingShown);

  expectScreensInOrder(
      shown, {kArrivalStory, kHuisenkerkSquare, gymScreen(false), kHuisenkerkSquare, kFootballClub,
              kSingingLesson, kFootballClub, kHuisenkerkSquare, hideoutScreen(false),
              kHuisenkerkSquare, gymScreen(true), kSingingScene, gymScreen(true), kHuisenkerkSquare,
              hideoutScreen(true), kMagnetEnding});

  EXPECT_TRUE(showsCrossroads(t.trimmedScreen())) << joinRows(t.trimmedScreen());
  EXPECT_TRUE(showsCrossroads(shown.back()));
  // The refused "1" drew the crossroads again at once, without the loading gag.
  EXPECT_EQ(t.platform.keysLeft(), 0u);
  EXPECT_EQ(t.platform.frames().back().time, 20s * static_cast<int>(keys.size()));
  EXPECT_EQ(t.run.vars.huisenkerk.hadSingingLesson, "1");
  EXPECT_EQ(t.run.vars.huisenkerk.hasMagnet, "1");
  EXPECT_EQ(t.run.vars.doneHuisenkerk, "1");
}

TEST(HuisenkerkTest, TheLoadingGagHoldsTheArrivalForItsPause) {
  VillageRun t;
  EXPECT_EQ(t.play(SceneId::HuisenkerkArrival), std::nullopt);
  const std::vector<CapturedFrame>& frames = t.platform.frames();
  ASSERT_GE(frames.size(), 2u);
  const Framebuffer loading = framePixels(frames.front());
  const Screen rows = decodeScreen(loading, t.services.display.mode());
  EXPECT_EQ(trimRight(rows[19]), "          entering huisenkerk");
  EXPECT_EQ(trimRight(rows[20]), "       please wait while loading");
  // The arrival story comes after three whole rests and a 64th: a little over six seconds.
  EXPECT_GT(frames.back().time, 6100ms);
  EXPECT_LT(frames.back().time, 6300ms);
  EXPECT_SHOWS(t, kArrivalStory);
  // The loading screen is gone from the display: put its frame back to save it.
  t.services.display.framebuffer() = loading;
  t.saveScreenshot("huisenkerk-loading");
}

TEST(HuisenkerkTest, EveryScenePrintsItsRowsForShortAndLongNames) {
  const std::string longName = "Maria Magdalena van den Bergen";
  ASSERT_EQ(longName.size(), 30u);
  struct Case {
    const char* slug;
    SceneId scene;
    bool hadSingingLesson;
    bool hasMagnet;
    int rowsWithEmptyName;
    int rowsWithLongName;
  };
  const std::vector<Case> cases = {
      {"arrival", SceneId::HuisenkerkArrival, false, false, 11, 11},
      {"square", SceneId::HuisenkerkSquare, false, false, 9, 9},
      {"gym", SceneId::Gym, false, false, 18, 19},
      {"gym-after-lesson", SceneId::Gym, true, false, 19, 20},
      {"gym-reply-1", SceneId::GymReply1, false, false, 9, 10},
      {"gym-reply-2", SceneId::GymReply2, false, false, 3, 3},
      {"gym-reply-3", SceneId::GymReply3, false, false, 7, 7},
      {"singing-scene", SceneId::SingingScene, true, false, 10, 10},
      {"football-club", SceneId::FootballClub, false, false, 12, 12},
      {"football-reply-1", SceneId::FootballReply1, false, false, 12, 12},
      {"football-reply-2", SceneId::FootballReply2, false, false, 9, 9},
      {"singing-lesson", SceneId::SingingLesson, false, false, 11, 11},
      {"hideout", SceneId::ThiefHideout, false, false, 18, 18},
      {"hideout-with-magnet", SceneId::ThiefHideout, true, true, 19, 19},
      {"failed-theft", SceneId::FailedTheft, false, false, 5, 5},
      {"magnet-ending", SceneId::MagnetEnding, true, true, 11, 11},
  };
  for (const Case& c : cases) {
    for (const std::string& name : {std::string(), longName}) {
      SCOPED_TRACE(std::string(c.slug) + (name.empty() ? " with an empty name" : " long name"));
      VillageRun t(c.hadSingingLesson, c.hasMagnet, name);
      EXPECT_EQ(t.play(c.scene), std::nullopt);
      const int rows = name.empty() ? c.rowsWithEmptyName : c.rowsWithLongName;
      // Standing at its wait, the cursor is on the row below the last printed one: a fixed row
      // that wrapped would have pushed it further down.
      EXPECT_EQ(t.services.console.row() - 1, rows);
      const Screen screen = t.trimmedScreen();
      for (std::size_t r = rows; r < screen.size(); ++r) EXPECT_EQ(screen[r], "") << r;
      if (name.empty())
        t.saveScreenshot(std::string("huisenkerk-") + c.slug);
      else if (c.rowsWithLongName != c.rowsWithEmptyName)
        t.saveScreenshot(std::string("huisenkerk-") + c.slug + "-long-name");
    }
  }
}

TEST(HuisenkerkTest, TheNameMovesWholeToTheNextRowWhenItDoesNotFit) {
  struct Case {
    std::string name;
    Screen gymNameRows;
    Screen replyNameRows;
  };
  const std::vector<Case> cases = {
      {"", {"2 wat weet jij van"}, {"zij heette  geloof ik"}},
      {"Annemarie van de Berg",  // 21: fills the gym's row to the edge
       {"2 wat weet jij van Annemarie van de Berg"},
       {"zij heette Annemarie van de Berg", " geloof ik"}},
      {"Annemarie van der Berg",  // 22: one too many
       {"2 wat weet jij van", "Annemarie van der Berg"},
       {"zij heette Annemarie van der Berg", " geloof ik"}},
      {"Maria Magdalena van den Bergen",  // 30: " geloof ik" fills its row to the edge
       {"2 wat weet jij van", "Maria Magdalena van den Bergen"},
       {"zij heette", "Maria Magdalena van den Bergen geloof ik"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VillageRun gym(false, false, c.name);
    gym.play(SceneId::Gym);
    EXPECT_SHOWS(gym, gymScreen(false, c.gymNameRows));
    VillageRun reply(false, false, c.name);
    reply.play(SceneId::GymReply1);
    EXPECT_SHOWS(reply, gymReply1Screen(c.replyNameRows));
  }
}

TEST(HuisenkerkTest, TheGymStartsItsTuneOnEveryShowing) {
  const Duration contest = soundingTime(gameAssets().tuneSongContest);
  EXPECT_GT(contest, 15s);  // long enough that the showings below overlap

  VillageRun t;
  // Typed ahead: each showing queues its tune behind the one before, which is still sounding.
  t.typeAhead({"x", "5", "1", "k", "2", "k", "3", "k"});
  EXPECT_EQ(t.play(SceneId::Gym), std::nullopt);
  EXPECT_SHOWS(t, gymScreen(false));
  // The first showing, the stray key, the refused "5" and the return from each reply.
  expectMusicEndsNear(t.musicEnd(), 6 * contest);
}

TEST(HuisenkerkTest, TheGymTuneKeepsPlayingAfterEscape) {
  const Duration contest = soundingTime(gameAssets().tuneSongContest);
  VillageRun t;
  t.typeAhead({kEscapeKey});
  EXPECT_EQ(t.play(SceneId::Gym), std::nullopt);
  EXPECT_TRUE(showsMainMenu(t.trimmedScreen()));
  expectMusicEndsNear(t.musicEnd(), contest);
}

TEST(HuisenkerkTest, TheSongIsSungOnceAfterTheContestTune) {
  const Assets assets = gameAssets();
  const Duration contest = soundingTime(assets.tuneSongContest);
  const Duration song = soundingTime(assets.tuneVaderJacob);

  VillageRun t(true, false);
  // "5" sings and wins the magnet; the second "5" only shows the gym again.
  t.typeAhead({"5", kEscapeKey, "5"});
  EXPECT_EQ(t.play(SceneId::Gym), std::nullopt);
  EXPECT_SHOWS(t, gymScreen(true));
  EXPECT_EQ(t.run.vars.huisenkerk.hasMagnet, "1");
  int singingShown = 0;
  for (const Screen& screen : t.shownScreens()) singingShown += shows(screen, kSingingScene);
  EXPECT_EQ(singingShown, 1);
  // Three showings of the gym and one song, which waited for the contest tune before it.
  expectMusicEndsNear(t.musicEnd(), 3 * contest + song);
}

TEST(HuisenkerkTest, TheSingingLessonIsGivenOnce) {
  VillageRun first;
  first.pressKeysOneBySecond({"3", "k", "3"});
  EXPECT_EQ(first.play(SceneId::FootballClub), std::nullopt);
  EXPECT_SHOWS(first, kFootballClub);
  EXPECT_EQ(first.run.vars.huisenkerk.hadSingingLesson, "1");
  int lessons = 0;
  for (const Screen& screen : first.shownScreens()) lessons += shows(screen, kSingingLesson);
  EXPECT_EQ(lessons, 1);

  // Asked again, the club is drawn again at once: no lesson and no key-wait in between.
  VillageRun again(true, false);
  again.pressKeysOneBySecond({"3"});
  EXPECT_EQ(again.play(SceneId::FootballClub), std::nullopt);
  EXPECT_EQ(again.platform.frames().back().time, 1s);
  for (const Screen& screen : again.shownScreens()) EXPECT_TRUE(shows(screen, kFootballClub));
  EXPECT_EQ(again.run.vars.huisenkerk.hadSingingLesson, "1");
}

TEST(HuisenkerkTest, TheFailedTheftChangesNothing) {
  VillageRun t;
  t.pressKeysOneBySecond({"1", "k", "1", "k", "3"});
  EXPECT_EQ(t.play(SceneId::ThiefHideout), std::nullopt);
  expectScreensInOrder(t.shownScreens(),
                       {hideoutScreen(false), kFailedTheft, hideoutScreen(false), kFailedTheft});
  EXPECT_SHOWS(t, hideoutScreen(false));
  EXPECT_EQ(t.run.vars.huisenkerk.hasMagnet, "");
  EXPECT_EQ(t.run.vars.doneHuisenkerk, "");
}

TEST(HuisenkerkTest, EscapeAtEveryPromptGoesToTheMainMenuKeepingTheFlags) {
  for (SceneId prompt :
       {SceneId::HuisenkerkSquare, SceneId::Gym, SceneId::FootballClub, SceneId::ThiefHideout}) {
    SCOPED_TRACE(static_cast<int>(prompt));
    VillageRun t(true, true);
    t.pressKeysOneBySecond({kEscapeKey});
    EXPECT_EQ(t.play(prompt), std::nullopt);
    EXPECT_TRUE(showsMainMenu(t.trimmedScreen())) << joinRows(t.trimmedScreen());
    EXPECT_EQ(t.run.vars.huisenkerk.hadSingingLesson, "1");
    EXPECT_EQ(t.run.vars.huisenkerk.hasMagnet, "1");
    EXPECT_EQ(t.run.vars.doneHuisenkerk, "");
  }
}

TEST(HuisenkerkTest, AnyOtherKeyAtAPromptDrawsTheSceneAgain) {
  struct Case {
    const char* what;
    SceneId prompt;
    Text key;
    Screen screen;
  };
  const std::vector<Case> cases = {
      {"square, a letter", SceneId::HuisenkerkSquare, "x", kHuisenkerkSquare},
      {"square, a digit too far", SceneId::HuisenkerkSquare, "4", kHuisenkerkSquare},
      {"gym, 5 before the lesson", SceneId::Gym, "5", gymScreen(false)},
      {"gym, an arrow key", SceneId::Gym, scanKey(72), gymScreen(false)},
      {"football club, 5", SceneId::FootballClub, "5", kFootballClub},
      {"hideout, 3 before the magnet", SceneId::ThiefHideout, "3", hideoutScreen(false)},
      {"hideout, 0", SceneId::ThiefHideout, "0", hideoutScreen(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VillageRun t;
    t.pressKeysOneBySecond({c.key});
    EXPECT_EQ(t.play(c.prompt), std::nullopt);
    EXPECT_EQ(t.platform.keysLeft(), 0u);
    // Drawn twice, the second time after the key; nothing else was shown.
    EXPECT_GE(t.platform.frames().size(), 2u);
    for (const Screen& screen : t.shownScreens()) EXPECT_TRUE(shows(screen, c.screen));
    EXPECT_SHOWS(t, c.screen);
    EXPECT_EQ(t.run.vars.huisenkerk.hasMagnet, "");
    EXPECT_EQ(t.run.vars.doneHuisenkerk, "");
  }
}

TEST(HuisenkerkTest, EscapeAtAKeyWaitOnlyContinues) {
  struct Case {
    const char* what;
    SceneId wait;
    bool hadSingingLesson;
    bool hasMagnet;
    Screen next;
  };
  const std::vector<Case> cases = {
      {"arrival story", SceneId::HuisenkerkArrival, false, false, kHuisenkerkSquare},
      {"gym reply 1", SceneId::GymReply1, false, false, gymScreen(false)},
      {"gym reply 2", SceneId::GymReply2, false, false, gymScreen(false)},
      {"gym reply 3", SceneId::GymReply3, false, false, gymScreen(false)},
      {"singing scene", SceneId::SingingScene, true, false, gymScreen(true)},
      {"football reply 1", SceneId::FootballReply1, false, false, kFootballClub},
      {"football reply 2", SceneId::FootballReply2, false, false, kFootballClub},
      {"singing lesson", SceneId::SingingLesson, false, false, kFootballClub},
      {"failed theft", SceneId::FailedTheft, false, false, hideoutScreen(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VillageRun t(c.hadSingingLesson, c.hasMagnet);
    t.pressKeysOneBySecond({kEscapeKey});
    EXPECT_EQ(t.play(c.wait), std::nullopt);
    EXPECT_EQ(t.platform.keysLeft(), 0u);
    EXPECT_SHOWS(t, c.next);
  }

  VillageRun ending(true, true);
  ending.pressKeysOneBySecond({kEscapeKey});
  EXPECT_EQ(ending.play(SceneId::MagnetEnding), std::nullopt);
  EXPECT_TRUE(showsCrossroads(ending.trimmedScreen())) << joinRows(ending.trimmedScreen());
  EXPECT_EQ(ending.run.vars.doneHuisenkerk, "1");
}

}  // namespace
}  // namespace jorp::test
