/*
 * Runs scenes and turns the result into values a test can compare. The scene loop ends by
 * exception, which becomes an optional exit code here. Screens come either from the live display
 * or from the frames the platform captured, and both go through the same decoder and trimming.
 */
#include "support/test_run.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "support/screen_text.h"

namespace jorp::test {

std::optional<int> playScenes(Run& run, SceneId first) {
  try {
    runScenes(run, first);
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  } catch (const ScriptFinished&) {
  }
  // Reached when the keys run out, and also if runScenes returns normally.
  return std::nullopt;
}

std::optional<int> TestRun::play(SceneId first) {
  return playScenes(run, first);
}

std::vector<std::string> TestRun::screen() const {
  return decodeScreen(services.display.framebuffer(), services.display.mode());
}

std::vector<std::string> TestRun::trimmedScreen() const {
  std::vector<std::string> rows = screen();
  for (std::string& row : rows) row = trimRight(row);
  return rows;
}

Framebuffer framePixels(const CapturedFrame& frame) {
  Framebuffer pixels;
  pixels.resize(frame.width, frame.height);
  // Captured rows lie end to end, so row y starts at y * width: at width 320, row 2 starts at 640.
  for (int y = 0; y < frame.height; ++y)
    std::copy_n(frame.pixels.data() + static_cast<std::size_t>(y) * frame.width, frame.width,
                pixels.row(y));
  return pixels;
}

const ScreenMode& frameMode(const CapturedFrame& frame) {
  // The first mode of matching size wins, and its cell size then decides how the frame is cut into
  // characters.
  for (int number : {7, 9, 12}) {
    const ScreenMode* mode = findScreenMode(number);
    if (mode->width == frame.width && mode->height == frame.height) return *mode;
  }
  throw std::runtime_error("a frame of no screen mode");
}

std::vector<std::vector<std::string>> TestRun::shownScreens() const {
  std::vector<std::vector<std::string>> screens;
  for (const CapturedFrame& frame : platform.frames()) {
    std::vector<std::string> rows = decodeScreen(framePixels(frame), frameMode(frame));
    for (std::string& row : rows) row = trimRight(row);
    // Only neighbours are compared, so A, A, B, A is kept as A, B, A.
    if (screens.empty() || screens.back() != rows) screens.push_back(rows);
  }
  return screens;
}

void TestRun::pressKeysOneBySecond(const std::vector<Text>& keys) {
  Duration at = platform.now();
  // The time moves on before each press: from 10 s, the keys arrive at 11 s, 12 s and so on.
  for (const Text& key : keys) platform.pressKey(key, at += 1s);
}

std::string joinRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

void TestRun::saveScreenshot(const std::string& name) const {
  std::filesystem::create_directories(JORP_SCREENSHOT_DIR);
  writePng(std::string(JORP_SCREENSHOT_DIR) + "/" + name + ".png", services.display.framebuffer(),
           services.display.palette());
}

}  // namespace jorp::test
