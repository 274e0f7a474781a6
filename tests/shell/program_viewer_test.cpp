// The program viewer, the circle demo and the placeholder program, played with scripted keys on
// the headless platform.
#include "shell/program_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/screens.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

const Screen kViewer = {
    "welk programma wil je bekijken?",
    "1 het cirkelprogramma",
    "",
    "2 het irritante cursus programma",
    "",
    "3 terug naar het kopmenu",
};

const Screen kPlaceholder = {
    "helaas, hier had een programma",
    "moeten staan, maar het zat zo vol",
    "bugs dat ik het er niet in heb kunnen",
    "zetten",
    "druk op een toets",
};

// The random states after the run's first draws.
constexpr std::uint32_t kStateAfterTwoDraws = 8949370;
// Each cycle is followed by two draws, the x and y of the next centre, so four draws mean two
// finished cycles.
constexpr std::uint32_t kStateAfterFourDraws = 4858052;

// Searches all the frames of the run, for a screen that a later one has already replaced by the
// time the script ends.
bool wasShown(const TestRun& t, const Screen& top) {
  for (const Screen& screen : t.shownScreens())
    if (shows(screen, top)) return true;
  return false;
}

// One demo cycle drawn the way it is described: growing circles in colours 0 to 255, then
// shrinking ones from radius 255 in colour 0 down to radius 0 in colour 255.
void drawExpectedCycle(Drawing& drawing, float x, float y) {
  // Both passes include radius 255 and radius 0, and the order matters because later circles
  // overwrite earlier ones: radius 100 is first drawn in colour 100, then again in colour 155.
  for (int r = 0; r <= 255; ++r) drawing.drawCircle(x, y, static_cast<float>(r), r);
  for (int r = 255; r >= 0; --r) drawing.drawCircle(x, y, static_cast<float>(r), 255 - r);
}

TEST(ProgramViewerTest, ShowsItsMenuAndRedrawsOnOtherKeys) {
  TestRun t;
  t.pressKeysOneBySecond({kEscapeKey, "x", "4"});
  // No exit code means that the script ran out of keys while the program was still waiting for
  // one; quitting would give 0.
  EXPECT_EQ(t.play(SceneId::ProgramViewer), std::nullopt);
  EXPECT_TRUE(shows(t.trimmedScreen(), kViewer)) << joinRows(t.trimmedScreen());
  EXPECT_EQ(t.platform.keysLeft(), 0u);
  EXPECT_EQ(t.services.display.mode().number, 7);
  t.saveScreenshot("program_viewer");
}

TEST(ProgramViewerTest, ThreeGoesBackToTheMainMenuInTheSameMode) {
  TestRun t;
  t.pressKeysOneBySecond({"3"});
  EXPECT_EQ(t.play(SceneId::ProgramViewer), std::nullopt);
  EXPECT_EQ(t.trimmedScreen()[0], "welkom in het kopmenu");
  EXPECT_EQ(t.services.display.mode().number, 7);
}

TEST(ProgramViewerTest, MainMenuTwoLeadsToTheViewer) {
  TestRun t;
  t.pressKeysOneBySecond({"2"});
  EXPECT_EQ(t.play(SceneId::MainMenu), std::nullopt);
  EXPECT_TRUE(shows(t.trimmedScreen(), kViewer));
}

// The key is waiting before the first circle, yet the whole cycle is still drawn, since the demo
// looks for a key only between cycles.
TEST(CircleDemoTest, KeyTypedAheadEndsTheDemoAfterExactlyOneCycle) {
  TestRun t;
  t.platform.typeText("x");
  EXPECT_EQ(circleDemo(t.run), SceneId::ProgramViewer);
  EXPECT_EQ(t.services.display.mode().number, 13);
  // The next centre is drawn even when the demo then ends, so one cycle at the fixed centre 100,
  // 100 already uses two random numbers.
  EXPECT_EQ(t.services.random.state(), kStateAfterTwoDraws);
  EXPECT_EQ(t.services.console.foregroundColour(), 15);
  EXPECT_EQ(t.platform.keysLeft(), 0u);

  TestRun expected;
  expected.services.console.setScreenMode(13);
  drawExpectedCycle(expected.services.drawing, 100, 100);
  EXPECT_TRUE(
      samePixels(t.services.display.framebuffer(), expected.services.display.framebuffer()));
  // The shrinking pass ends with radius 0 in colour 255 - 0, which leaves the centre pixel at 255.
  EXPECT_EQ(t.services.display.framebuffer().at(100, 100), 255);
  t.saveScreenshot("circle_demo_one_cycle");
}

TEST(CircleDemoTest, SecondCycleIsCentredOnTheFirstRandomCentre) {
  // TestRun brings its own platform, so the services and the run are built by hand here, each from
  // the one before. On this platform the typed key ends the demo one cycle later than on the plain
  // one.
  LateKeysPlatform platform(1);
  Services services(platform);
  jorp::Run run(services);
  platform.typeText("x");
  EXPECT_EQ(circleDemo(run), SceneId::ProgramViewer);
  EXPECT_EQ(services.random.state(), kStateAfterFourDraws);
  // The last circle drawn, radius 0 at the second centre, left the cursor there.
  EXPECT_EQ(services.console.graphics().x, 283);
  // This centre comes from the first two draws; the third and fourth choose a centre at which
  // nothing is drawn any more.
  EXPECT_EQ(services.console.graphics().y, 161);

  TestRun expected;
  expected.services.console.setScreenMode(13);
  drawExpectedCycle(expected.services.drawing, 100, 100);
  // The second cycle goes over the first without clearing the screen, so the expected picture
  // needs both, in this order.
  drawExpectedCycle(expected.services.drawing, 283, 161);
  EXPECT_TRUE(samePixels(services.display.framebuffer(), expected.services.display.framebuffer()));
  expected.saveScreenshot("circle_demo_two_cycles");
}

TEST(CircleDemoTest, SecondTypedKeyIsReadByTheViewerAtOnce) {
  TestRun t;
  // "1" starts the demo, "x" ends it after one cycle and "3" takes the viewer back to the main
  // menu. The demo must take just one key, or the "3" would be lost.
  t.platform.typeText("1x3");
  EXPECT_EQ(t.play(SceneId::ProgramViewer), std::nullopt);
  EXPECT_EQ(t.trimmedScreen()[0], "welkom in het kopmenu");
  EXPECT_EQ(t.services.random.state(), kStateAfterTwoDraws);
  // The main menu sets no mode of its own, so it appears in the demo's mode 13 here, and in mode 7
  // when the demo was not run.
  EXPECT_EQ(t.services.display.mode().number, 13);
  EXPECT_EQ(t.services.console.foregroundColour(), 15);
}

TEST(CircleDemoTest, ViewerComesBackClearedInModeThirteen) {
  TestRun t;
  t.platform.typeText("1x");
  EXPECT_EQ(t.play(SceneId::ProgramViewer), std::nullopt);
  EXPECT_EQ(t.services.display.mode().number, 13);
  EXPECT_TRUE(shows(t.trimmedScreen(), kViewer)) << joinRows(t.trimmedScreen());
  const Framebuffer& pixels = t.services.display.framebuffer();
  // The circles used colours 0 to 255, so a single pixel other than background 0 or text colour 15
  // would betray a leftover of the demo under the menu.
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      ASSERT_TRUE(pixels.at(x, y) == 0 || pixels.at(x, y) == 15) << x << "," << y;
  t.saveScreenshot("program_viewer_after_demo");
}

TEST(PlaceholderProgramTest, ShowsItsScreenInModeNine) {
  TestRun t;
  // Starting from colour 4 makes the check for 15 below meaningful: the colour must have been set
  // during play.
  t.services.console.setColour(4);
  t.pressKeysOneBySecond({"2"});
  EXPECT_EQ(t.play(SceneId::ProgramViewer), std::nullopt);
  EXPECT_EQ(t.services.display.mode().number, 9);
  EXPECT_TRUE(shows(t.trimmedScreen(), kPlaceholder)) << joinRows(t.trimmedScreen());
  EXPECT_EQ(t.services.console.foregroundColour(), 15);
  t.saveScreenshot("placeholder_program");
}

TEST(PlaceholderProgramTest, AnyKeyReturnsToTheViewerInModeThirteen) {
  TestRun t;
  t.services.console.setColour(4);
  // "2" opens the placeholder, "k" leaves it, and Escape merely redraws the viewer, so the script
  // ends there with no keys left.
  t.pressKeysOneBySecond({"2", "k", kEscapeKey});
  EXPECT_EQ(t.play(SceneId::ProgramViewer), std::nullopt);
  EXPECT_TRUE(wasShown(t, kPlaceholder));
  // The viewer comes back in mode 13, neither the placeholder's mode 9 nor the mode 7 it was first
  // shown in.
  EXPECT_EQ(t.services.display.mode().number, 13);
  EXPECT_EQ(t.services.console.foregroundColour(), 15);
  EXPECT_TRUE(shows(t.trimmedScreen(), kViewer));
  EXPECT_EQ(t.platform.keysLeft(), 0u);
}

}  // namespace
}  // namespace jorp::test
