#include "support/test_run.h"

#include <algorithm>
#include <filesystem>

#include "support/screen_text.h"

namespace jorp::test {

std::optional<int> playScenes(Run& run, SceneId first) {
  try {
    runScenes(run, first);
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  } catch (const ScriptFinished&) {
  }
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

std::vector<std::vector<std::string>> TestRun::shownScreens() const {
  std::vector<std::vector<std::string>> screens;
  for (const CapturedFrame& frame : platform.frames()) {
    const ScreenMode* mode = nullptr;
    for (int number : {7, 9, 12}) {
      const ScreenMode* m = findScreenMode(number);
      if (m->width == frame.width && m->height == frame.height) mode = m;
    }
    Framebuffer pixels;
    pixels.resize(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y)
      std::copy_n(frame.pixels.data() + static_cast<std::size_t>(y) * frame.width, frame.width,
                  pixels.row(y));
    std::vector<std::string> rows = decodeScreen(pixels, *mode);
    for (std::string& row : rows) row = trimRight(row);
    if (screens.empty() || screens.back() != rows) screens.push_back(rows);
  }
  return screens;
}

void TestRun::pressKeysOneBySecond(const std::vector<Text>& keys) {
  Duration at = platform.now();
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
