// The finale on the headless platform: the rows of every screen, the help-spell question and the
// way back into the story, the victory animation's last frame compared pixel for pixel with one
// drawn directly (with and without the circle demo drawing from the random sequence first), the
// burst's beeps as heard, and the two endings that keep their screen until one more key.
#include "adventure/finale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "presentation/sound_entry.h"
#include "shell/program_viewer.h"
#include "support/screen_text.h"
#include "support/screens.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

const std::string kLongName = "Anna-Maria Wilhelmina van Dijk";  // 30 characters

const Screen kFirstAsideTop = {
    "Jorp had alle 3 de steden uitgespeeld,",
    "maar Gurbo Kwabbelaar en Anna",
    "nog steeds niet gevonden.",
    "",
    "Dan opeens wordt de lucht donker en",
};

const Screen kQuestionBottom = {
    "Ha, ha, ha zegt Gurbo Kwabbelaar.",
    "Jorp, ik ben nu onoverwinnelijk!",
    "Je ziet hoe een vent genaamd Grommelaar",
    "een mes in zijn hand houd om",
    "Anna te offeren",
    "(wie is die Grommelaar en wat doet",
};

const Screen kQuestionPrompt = {
    "In ieder geval, wat doe je nu?",
    "1 je kast de Help-spell",
    "2 je kast de Help-spell niet.",
};

const Screen kGameOver = {
    "                    Game over",
    "",
    "He, verdorie, was je net zo ver, kast je de help-spell niet!",
    "Nou ja, gewoon overnieuw beginnen waar je laatste savegame was.",
    "SAVEGAME? welke SAVEGAME?",
};

const Screen kCongratulation = {
    "Hoera! je hebt de avonturen van grote", "Jorp uit gespeeld!",
    "Als je nog niet genoeg hebt van dit",   "spel, speel het dan nog eens met de",
    "andere 2 ventjes die er niet zijn.",    "doei!",
};

const Screen kCredits = {
    "Thank jou voor starting up de avonturen van Grote Jorp",
    "",
    "aan verbonden.",
};

void finishAllVillages(GameVariables& vars) {
  vars.doneKerkenhuis = "1";
  vars.doneHuisenkerk = "1";
  vars.doneLaatookmaar = "1";
}

int differingPixels(const Framebuffer& a, const Framebuffer& b) {
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) count += a.at(x, y) != b.at(x, y);
  return count;
}

void saveScreenshot(const Services& services, const std::string& name) {
  std::filesystem::create_directories(JORP_SCREENSHOT_DIR);
  writePng(std::string(JORP_SCREENSHOT_DIR) + "/" + name + ".png", services.display.framebuffer(),
           services.display.palette());
}

// A run on a platform of the test's own making.
template <typename P>
struct RunOn {
  template <typename... Args>
  explicit RunOn(Args&&... args) : platform(std::forward<Args>(args)...) {
    run.assets = gameAssets();
  }
  P platform;
  Services services{platform};
  Run run{services};

  std::optional<int> play(SceneId first) { return playScenes(run, first); }
};

// A platform with an audio device: while the virtual clock moves, the device pulls the sound in
// blocks of a millisecond, and every sample is kept.
class ListeningPlatform : public HeadlessPlatform {
 public:
  static constexpr int kRate = 48000;

  bool openAudio(AudioSource& source) override {
    source_ = &source;
    source.deviceStarting(kRate, Duration{0});
    return true;
  }
  void closeAudio() override { source_ = nullptr; }

  void waitForEvent(Duration deadline) override {
    // A wait for a key that will never come ends the script; nothing is left to hear then.
    if (source_ == nullptr || (deadline == kForever && keysLeft() == 0))
      return HeadlessPlatform::waitForEvent(deadline);
    const Duration until = std::min(deadline, now() + 1ms);
    const auto due = static_cast<std::size_t>(until.count() * kRate / 1'000'000'000);
    if (due > samples_.size()) {
      const std::size_t from = samples_.size();
      samples_.resize(due);
      source_->render(samples_.data() + from, static_cast<int>(due - from));
    }
    HeadlessPlatform::waitForEvent(until);
  }

  const std::vector<float>& samples() const { return samples_; }

 private:
  AudioSource* source_ = nullptr;
  std::vector<float> samples_;
};

TEST(FinaleTest, EveryScreenHasItsRowsAndNoFixedRowWraps) {
  struct Case {
    const char* name;
    SceneId scene;
    std::string girlfriend;
    int rows;  // printed rows, a name moved onto a row of its own included
    int columns;
  };
  const std::vector<Case> cases = {
      {"first_aside", SceneId::FinaleFirstAside, "", 13, 40},
      {"first_aside_long_name", SceneId::FinaleFirstAside, kLongName, 14, 40},
      {"help_spell_question", SceneId::HelpSpellQuestion, "", 17, 40},
      {"help_spell_question_long_name", SceneId::HelpSpellQuestion, kLongName, 18, 40},
      {"game_over", SceneId::GameOver, "", 5, 80},
      {"game_over_long_name", SceneId::GameOver, kLongName, 5, 80},
      {"victory_animation", SceneId::VictoryAnimation, "", 1, 40},
      {"victory_animation_long_name", SceneId::VictoryAnimation, kLongName, 1, 40},
      {"congratulation", SceneId::Congratulation, "", 6, 40},
      {"congratulation_long_name", SceneId::Congratulation, kLongName, 6, 40},
      {"credits", SceneId::Credits, "", 3, 80},
      {"credits_long_name", SceneId::Credits, kLongName, 3, 80},
  };
  for (const Case& c : cases) {
    TestRun t;
    t.run.assets = gameAssets();
    t.run.vars.girlfriendName = c.girlfriend;
    EXPECT_EQ(t.play(c.scene), std::nullopt) << c.name;  // stands at its wait
    EXPECT_EQ(t.services.console.row() - 1, c.rows) << c.name;
    EXPECT_EQ(t.services.console.mode().columns, c.columns) << c.name;
    const Screen screen = t.trimmedScreen();
    for (const std::string& row : screen)
      EXPECT_LT(row.size(), static_cast<std::size_t>(c.columns)) << c.name << ": " << row;
    t.saveScreenshot("finale_" + std::string(c.name));
  }
}

TEST(FinaleTest, NamesStandInTheirRows) {
  TestRun t;
  t.run.vars.girlfriendName = "Anna";
  EXPECT_EQ(t.play(SceneId::FinaleFirstAside), std::nullopt);
  const Screen aside = t.trimmedScreen();
  EXPECT_TRUE(shows(aside, rowsFrom(1, kFirstAsideTop))) << joinRows(aside);

  EXPECT_EQ(t.play(SceneId::HelpSpellQuestion), std::nullopt);
  const Screen question = t.trimmedScreen();
  EXPECT_EQ(question[0], "Terwijl jij daar achter het scherm de");
  EXPECT_TRUE(shows(question, rowsFrom(6, kQuestionBottom))) << joinRows(question);
  EXPECT_TRUE(shows(question, rowsFrom(15, kQuestionPrompt))) << joinRows(question);

  // A name too long for the rest of its row moves to the next row whole.
  t.run.vars.girlfriendName = kLongName;
  EXPECT_EQ(t.play(SceneId::FinaleFirstAside), std::nullopt);
  EXPECT_TRUE(shows(t.trimmedScreen(), rowsFrom(2, {"maar Gurbo Kwabbelaar en", kLongName})));
  EXPECT_EQ(t.play(SceneId::HelpSpellQuestion), std::nullopt);
  EXPECT_TRUE(shows(t.trimmedScreen(), rowsFrom(10, {kLongName, " te offeren"})));
}

TEST(FinaleTest, FirstAsideWaitsForAnyKeyThenAsksTheQuestion) {
  TestRun t;
  t.pressKeysOneBySecond({kEscapeKey});
  EXPECT_EQ(t.play(SceneId::FinaleFirstAside), std::nullopt);
  EXPECT_TRUE(shows(t.trimmedScreen(), rowsFrom(15, kQuestionPrompt)))
      << joinRows(t.trimmedScreen());
}

TEST(FinaleTest, OtherKeysAtTheQuestionChangeNothing) {
  TestRun t;
  t.run.vars.girlfriendName = "Anna";
  t.pressKeysOneBySecond({"x", "3", "0", scanKey(59), kEnterKey, " ", kEscapeKey});
  EXPECT_EQ(helpSpellQuestion(t.run), SceneId::MainMenu);
  EXPECT_EQ(t.platform.keysLeft(), 0u);  // every key was read, Escape last
  EXPECT_EQ(t.run.vars.lastKey, kEscapeKey);
  // The question was presented once, before the first key: nothing was drawn again after it.
  EXPECT_EQ(t.platform.frames().size(), 1u);
  EXPECT_TRUE(shows(t.trimmedScreen(), rowsFrom(15, kQuestionPrompt)));
}

TEST(FinaleTest, EscapeAtTheQuestionLeadsBackIntoTheStoryAndTheFinale) {
  TestRun t;
  t.run.assets = gameAssets();
  finishAllVillages(t.run.vars);
  t.run.vars.kerkenhuis.hasSausage = "1";
  t.pressKeysOneBySecond({"x", kEscapeKey,                 // the question, then the main menu
                          "1",                             // the story again
                          "a", "b", "c", "d", "e", "f"});  // the opening's key-waits
  // Well after the story tune has let the opening go on, so that the crossroads is seen.
  t.platform.pressKey("2", 60s);  // the crossroads: any key now
  EXPECT_EQ(t.play(SceneId::HelpSpellQuestion), std::nullopt);
  expectScreensInOrder(
      t.shownScreens(),
      {top({"Terwijl jij daar achter het scherm de"}), top({"welkom in het kopmenu"}),
       top({"Op een dag werd Jorp geboren,"}), top({"Grote Jorp ging dus op pad."}),
       top({"Jorp had alle 3 de steden uitgespeeld,"})});
  EXPECT_EQ(t.trimmedScreen()[0], "Jorp had alle 3 de steden uitgespeeld,");
  EXPECT_EQ(t.platform.keysLeft(), 0u);
  EXPECT_EQ(t.run.vars.kerkenhuis.hasSausage, "1");  // the flags were kept
}

TEST(FinaleTest, AnyKeyAtTheCrossroadsLeadsToTheFinaleOnceAllVillagesAreDone) {
  for (const Text& key : {kEscapeKey, Text("1"), Text("2"), Text("3"), Text("x"), scanKey(72)}) {
    TestRun t;
    finishAllVillages(t.run.vars);
    t.pressKeysOneBySecond({key});
    EXPECT_EQ(t.play(SceneId::Crossroads), std::nullopt);
    EXPECT_EQ(t.trimmedScreen()[0], "Jorp had alle 3 de steden uitgespeeld,") << key;
  }
}

// The victory animation's last frame drawn directly: the hero top left, the villain bottom right,
// the three faces where the descent ends (every row above them was wiped on the way down, so
// nothing of their way is left), the burst's circles at the centres that follow `drawsBefore`
// random fractions of the sequence, and the prompt in the top row.
void drawVictoryLastFrame(Services& io, const Assets& assets, int mode, int drawsBefore) {
  io.console.setScreenMode(mode);
  io.console.clearScreen();
  io.drawing.drawString("bm10,10" + assets.figureHero);
  io.drawing.drawString("bm260,180" + assets.figureVillain);
  for (int x : {248, 260, 272})
    io.drawing.drawString("bm" + std::to_string(x) + ",170" + assets.figureHero);
  RandomNumbers random;
  for (int i = 0; i < drawsBefore; ++i) random.randomFraction();
  for (int circle = 0; circle < 20; ++circle) {
    const double x = std::floor(random.randomFraction() * 10.0) + 250;
    const double y = std::floor(random.randomFraction() * 10.0) + 180;
    io.drawing.drawCircle(static_cast<float>(x), static_cast<float>(y), 10, 7);
  }
  io.console.printLine("toets een toets");
}

// The random state once the run has drawn this many fractions.
std::uint32_t stateAfterDraws(int draws) {
  RandomNumbers random;
  for (int i = 0; i < draws; ++i) random.randomFraction();
  return random.state();
}

TEST(VictoryAnimationTest, LastFrameWithoutTheCircleDemo) {
  TestRun t;
  t.run.assets = gameAssets();
  EXPECT_EQ(t.play(SceneId::VictoryAnimation), std::nullopt);     // at its key-wait
  EXPECT_EQ(t.services.random.state(), stateAfterDraws(2 * 20));  // two for each circle

  TestRun expected;
  drawVictoryLastFrame(expected.services, gameAssets(), 7, 0);
  EXPECT_TRUE(samePixels(t.services.display.framebuffer(), expected.services.display.framebuffer()))
      << differingPixels(t.services.display.framebuffer(), expected.services.display.framebuffer())
      << " pixels differ";
  EXPECT_EQ(t.trimmedScreen()[0], "toets een toets");
  t.saveScreenshot("victory_last_frame");
  expected.saveScreenshot("victory_last_frame_expected");

  // One of the frames on the way down: the faces halfway, nothing left above them.
  const CapturedFrame& halfway = t.platform.frames()[85];
  Framebuffer pixels;
  pixels.resize(halfway.width, halfway.height);
  std::copy(halfway.pixels.begin(), halfway.pixels.end(), pixels.row(0));
  writePng(std::string(JORP_SCREENSHOT_DIR) + "/victory_descent_halfway.png", pixels,
           halfway.palette);
}

TEST(VictoryAnimationTest, LastFrameAfterTheCircleDemoContinuesItsSequence) {
  // The demo looks at the keyboard once per cycle: two silent looks, then the key, three cycles.
  constexpr int kDemoCycles = 3;
  RunOn<LateKeysPlatform> t(kDemoCycles - 1);
  finishAllVillages(t.run.vars);
  t.platform.typeText("x");
  EXPECT_EQ(circleDemo(t.run), SceneId::ProgramViewer);

  const Duration at = t.platform.now();
  int second = 0;
  for (const char* key : {"3",                           // the viewer, back to the main menu
                          "1",                           // the story
                          "a", "b", "c", "d", "e", "f",  // the opening's key-waits
                          "2",                           // the crossroads
                          "g",                           // the first aside
                          "1"})                          // cast the Help-spell
    t.platform.pressKey(key, at + std::chrono::seconds(++second));
  EXPECT_EQ(t.play(SceneId::ProgramViewer), std::nullopt);  // at the victory's key-wait
  EXPECT_EQ(t.services.random.state(), stateAfterDraws(2 * kDemoCycles + 2 * 20));

  RunOn<HeadlessPlatform> expected;
  drawVictoryLastFrame(expected.services, gameAssets(), 13, 2 * kDemoCycles);
  EXPECT_EQ(t.services.display.mode().number, 13);
  EXPECT_TRUE(samePixels(t.services.display.framebuffer(), expected.services.display.framebuffer()))
      << differingPixels(t.services.display.framebuffer(), expected.services.display.framebuffer())
      << " pixels differ";
  saveScreenshot(t.services, "victory_last_frame_after_demo");

  // Without the demo's draws the circles would stand elsewhere.
  RunOn<HeadlessPlatform> undisturbed;
  drawVictoryLastFrame(undisturbed.services, gameAssets(), 13, 0);
  EXPECT_FALSE(
      samePixels(t.services.display.framebuffer(), undisturbed.services.display.framebuffer()));
}

// The pitch over [from, to) from the spacing of its rising zero crossings, placed between
// samples.
double pitchHz(const std::vector<float>& s, std::size_t from, std::size_t to) {
  std::vector<double> rises;
  for (std::size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0)
      rises.push_back(static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]));
  if (rises.size() < 2) return 0;
  return static_cast<double>(rises.size() - 1) / (rises.back() - rises.front()) *
         ListeningPlatform::kRate;
}

TEST(VictoryAnimationTest, BurstBeepsTwentyTimesLowThenHighInEitherPlayMode) {
  for (const char* mode : {"mf", "mb"}) {
    RunOn<ListeningPlatform> t;
    t.services.sound.playMusic(mode);
    t.platform.pressKey("x", 20s);  // after the burst has sounded
    EXPECT_EQ(t.play(SceneId::VictoryAnimation), std::nullopt) << mode;
    const std::vector<float>& s = t.platform.samples();

    // The descent's rests are silent; the first sound is the first beep.
    constexpr float kAudible = 0.02f;
    const auto first = static_cast<std::size_t>(
        std::find_if(s.begin(), s.end(), [](float v) { return std::abs(v) >= kAudible; }) -
        s.begin());
    ASSERT_LT(first, s.size()) << mode;
    // 0.5 clock ticks of 1/18.2 s each: 11 units, 16 generator ticks, about 27 ms.
    const double beep =
        std::chrono::duration<double>(timeOfTick(16)).count() * ListeningPlatform::kRate;
    for (int k = 0; k < 40; ++k) {
      const auto from = first + static_cast<std::size_t>((k + 0.2) * beep);
      const auto to = first + static_cast<std::size_t>((k + 0.8) * beep);
      ASSERT_LE(to, s.size()) << mode;
      EXPECT_NEAR(pitchHz(s, from, to), k % 2 == 0 ? 500 : 600, 5) << mode << " beep " << k;
    }
    // Then silence: forty beeps and no more.
    const auto after =
        first + static_cast<std::size_t>(40 * beep + 0.002 * ListeningPlatform::kRate);
    ASSERT_LT(after, s.size()) << mode;
    EXPECT_TRUE(std::all_of(s.begin() + static_cast<long>(after), s.end(), [](float v) {
      return std::abs(v) < kAudible;
    })) << mode;
    // The burst follows 170 frames of a 64th-note rest each (18 ticks).
    EXPECT_NEAR(static_cast<double>(first) / ListeningPlatform::kRate,
                std::chrono::duration<double>(timeOfTick(170 * 18)).count(), 0.01)
        << mode;
  }
}

TEST(FinaleEndingTest, BothEndingsKeepTheirScreenUntilOneMoreKeyAndEndWithZero) {
  struct Case {
    const char* name;
    std::vector<Text> keys;  // from the question up to the ending's screen, ten seconds apart
    const Screen& last;
  };
  const std::vector<Case> cases = {
      {"game_over", {"2"}, kGameOver},
      {"credits", {"1", "a", "b"}, kCredits},  // the victory's and the congratulation's key-waits
  };
  for (const Case& c : cases) {
    for (int storyMode : {7, 13}) {
      TestRun t;
      t.run.assets = gameAssets();
      t.services.console.setScreenMode(storyMode);
      // Far enough apart that each screen is seen, the victory's descent and burst included.
      Duration at{0};
      for (const Text& key : c.keys) t.platform.pressKey(key, at += 10s);
      const Duration lastKeyAt = t.platform.now() + 60s;
      t.platform.pressKey("z", lastKeyAt);
      EXPECT_EQ(t.play(SceneId::HelpSpellQuestion), 0) << c.name;
      EXPECT_EQ(t.platform.now(), lastKeyAt) << c.name;  // it ended on that key, not before
      EXPECT_EQ(t.services.display.mode().number, 12) << c.name;
      EXPECT_TRUE(shows(t.trimmedScreen(), c.last)) << c.name << "\n"
                                                    << joinRows(t.trimmedScreen());
      const CapturedFrame& lastFrame = t.platform.frames().back();
      EXPECT_EQ(lastFrame.width, 640) << c.name;
      EXPECT_EQ(lastFrame.height, 480) << c.name;
      EXPECT_TRUE(shows(t.shownScreens().back(), c.last)) << c.name;
      if (c.name == std::string("credits")) {
        expectScreensInOrder(t.shownScreens(),
                             {top({"toets een toets"}), top(kCongratulation), top(kCredits)});
      }
      t.saveScreenshot("finale_ending_" + std::string(c.name) + "_from_mode_" +
                       std::to_string(storyMode));
    }
  }
}

}  // namespace
}  // namespace jorp::test
