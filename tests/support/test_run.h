// A whole run on the headless platform: the services, the game variables and a way to play
// scenes until the run ends or the key script runs out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game.h"
#include "platform/headless/headless_platform.h"
#include "presentation/framebuffer.h"
#include "presentation/screen_mode.h"
#include "run.h"

namespace jorp::test {

using namespace std::chrono_literals;

// Plays scenes from `first` until the run ends (its exit code) or the platform has no key for a
// wait (nullopt).
std::optional<int> playScenes(Run& run, SceneId first);

struct TestRun {
  HeadlessPlatform platform;
  Services services{platform};
  Run run{services};

  // Plays from `first` until the run ends (its exit code) or waits for a key that the script
  // does not have (nullopt).
  std::optional<int> play(SceneId first = SceneId::Startup);

  // The text rows of the current screen, decoded from its pixels.
  std::vector<std::string> screen() const;
  // The same rows with trailing blanks removed, for comparing with a scene's lines.
  std::vector<std::string> trimmedScreen() const;
  // The screens the player was shown (every presented frame, decoded and trimmed), in order,
  // with repeats of the same screen left out.
  std::vector<std::vector<std::string>> shownScreens() const;
  // Scripts the keys one after another, a second apart, starting one second from now; so the
  // game waits (and presents its screen) before each of them.
  void pressKeysOneBySecond(const std::vector<Text>& keys);

  // Saves the current screen as <screenshot dir>/<name>.png.
  void saveScreenshot(const std::string& name) const;
};

using jorp::scanKey;
inline const Text kEnterKey = "\r";
inline const Text kEscapeKey = "\x1b";

// The pixels of a presented frame, for decoding or saving frames that are no longer on screen.
Framebuffer framePixels(const CapturedFrame& frame);
// The screen mode whose raster a presented frame has (modes 7 and 13 share theirs, and decode
// alike).
const ScreenMode& frameMode(const CapturedFrame& frame);

// The rows of a screen as one text, one row a line, for readable failure messages.
std::string joinRows(const std::vector<std::string>& rows);

}  // namespace jorp::test
