// The program viewer, reached from the main menu, and its two little programs: the circle demo,
// which fills the 256-colour screen with concentric circles until a key is pressed, and the
// placeholder, which only says its program is missing. Either leaves the display in mode 13.
#include "shell/program_viewer.h"

#include "scene_idioms.h"

namespace jorp {

namespace {

constexpr int kLargestRadius = 255;

// One cycle of the demo: circles growing from the centre in colours 0 to 255, then shrinking
// back onto it with the colours counting up again, so the last, smallest one is colour 255.
void drawCircleCycle(Services& io, float x, float y) {
  for (int r = 0; r <= kLargestRadius; ++r) {
    io.console.setColour(r);
    io.drawing.drawCircle(x, y, static_cast<float>(r), -1);
  }
  int colour = -1;
  for (int r = kLargestRadius; r >= 0; --r) {
    ++colour;
    io.console.setColour(colour);
    io.drawing.drawCircle(x, y, static_cast<float>(r), -1);
  }
}

// floorValue(randomFraction × range) + 1: a whole number from 1 to range.
float randomCoordinate(RandomNumbers& random, int range) {
  return static_cast<float>(floorValue(static_cast<double>(random.randomFraction()) * range) + 1);
}

}  // namespace

SceneId programViewer(Run& run) {
  run.io.console.clearScreen();
  printLines(run, {
                      "welk programma wil je bekijken?",
                      "1 het cirkelprogramma",
                      "",
                      "2 het irritante cursus programma",
                      "",
                      "3 terug naar het kopmenu",
                  });
  const Text& key = choiceKey(run);
  if (key == "1") return SceneId::CircleDemo;
  if (key == "2") return SceneId::PlaceholderProgram;
  if (key == "3") return SceneId::MainMenu;
  return SceneId::ProgramViewer;
}

// No delay of its own: the keyboard is looked at once per cycle, so a key is answered when the
// cycle it arrived in has been drawn. That one look also keeps the window serviced and presented.
SceneId circleDemo(Run& run) {
  Services& io = run.io;
  io.console.clearScreen();
  io.console.setScreenMode(13);
  float x = 100;
  float y = 100;
  for (;;) {
    // A cycle changes only pixels, which the next screen clears, and the random sequence: in a
    // kept game's replay (nothing shown) none is drawn, and the cycles known to end without a key
    // are skipped all at once.
    if (const std::uint64_t skipped = io.keyboard.skipLooksInVain(); skipped > 0) {
      io.random.skip(2 * (skipped - 1));
      x = randomCoordinate(io.random, 400);
      y = randomCoordinate(io.random, 300);
    }
    if (io.display.shown()) drawCircleCycle(io, x, y);
    x = randomCoordinate(io.random, 400);
    y = randomCoordinate(io.random, 300);
    if (!io.keyboard.pollKey().empty()) break;
  }
  io.console.setColour(15);
  return SceneId::ProgramViewer;
}

SceneId placeholderProgram(Run& run) {
  run.io.console.setScreenMode(9);
  printLines(run, {
                      "helaas, hier had een programma",
                      "moeten staan, maar het zat zo vol",
                      "bugs dat ik het er niet in heb kunnen",
                      "zetten",
                      "druk op een toets",
                  });
  keyWait(run);
  run.io.console.setScreenMode(13);
  return SceneId::ProgramViewer;
}

}  // namespace jorp
