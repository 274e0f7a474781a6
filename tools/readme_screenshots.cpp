// The README's screenshots, made from the real screens: each is a run of the game on the headless
// platform from a scene, with scripted keys, stopped where the game waits for a key the script
// does not have (or, for an animation, at a moment of the virtual clock). The frame last shown is
// written as a PNG the way the window shows it: enlarged by whole factors with sharp pixels, then
// fitted smoothly into 960 × 720, the 4:3 shape of a PC monitor.
//   jorp_readme_screenshots <output directory> [<shot name>...]   (every shot when none is named)
// A shot whose run ends the program, or leaves scripted keys unpressed, is an error: the script
// did not reach the screen it was meant for.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game.h"
#include "platform/headless/headless_platform.h"
#include "png_writer.h"
#include "run.h"

namespace {

using namespace std::chrono_literals;
using jorp::Duration;
using jorp::SceneId;
using jorp::Text;

struct Shot {
  const char* name;  // the file is <name>.png
  SceneId first;     // the scene the run starts with
  // Keys pressed one a second from the start, so that the game waits (and shows its screen)
  // before each.
  std::vector<Text> keys;
  // Game variables the first scene needs (the girlfriend's name, village flags), for a scene in
  // the middle of the story.
  std::function<void(jorp::Run&)> prepare;
  // Stop at this virtual time, the first wait that reaches it, instead of at the first wait for
  // a key that the script does not have.
  std::optional<Duration> at;
};

// A run in the middle of the story: the assets the start-up sets, the girlfriend's name, and
// whatever flags the scene needs.
std::function<void(jorp::Run&)> storyWith(std::function<void(jorp::GameVariables&)> flags) {
  return [flags](jorp::Run& run) {
    run.assets = jorp::gameAssets();
    run.vars.girlfriendName = "Anne";
    if (flags) flags(run.vars);
  };
}

std::vector<Text> typed(const std::string& characters) {
  std::vector<Text> keys;
  for (char c : characters) keys.emplace_back(1, c);
  return keys;
}

const std::vector<Shot>& shots() {
  static const std::vector<Shot> list = {
      {"dedication", SceneId::Startup, {}, nullptr, std::nullopt},
      // The name, Enter, the age and the two key-waits that lead to the menu.
      {"main-menu", SceneId::Startup, typed("Anne\r7kl"), nullptr, std::nullopt},
      // The bakery of Kerkenhuis with the butcher's sausage in hand.
      {"kerkenhuis-bakery",
       SceneId::Bakery,
       {},
       storyWith([](jorp::GameVariables& v) {
         v.kerkenhuis.sausageRequested = v.kerkenhuis.hasMoney = v.kerkenhuis.hasSausage = "1";
       }),
       std::nullopt},
      // The victory: the Help-spell cast, the three faces landed on Gurbo, the burst of circles.
      {"victory", SceneId::HelpSpellQuestion, {"1"}, storyWith(nullptr), std::nullopt},
  };
  return list;
}

// Stops the run at its first wait that reaches the given time.
class ShotPlatform : public jorp::HeadlessPlatform {
 public:
  struct Stopped {};
  explicit ShotPlatform(std::optional<Duration> stopAt) : stopAt_(stopAt) {}
  void waitForEvent(Duration deadline) override {
    if (stopAt_ && deadline >= *stopAt_) {
      if (now() < *stopAt_) advance(*stopAt_ - now());
      throw Stopped{};
    }
    HeadlessPlatform::waitForEvent(deadline);
  }

 private:
  std::optional<Duration> stopAt_;
};

struct Picture {
  int width, height;
  std::vector<std::uint32_t> argb;
};

constexpr int kShotWidth = 960;
constexpr int kShotHeight = 720;

// As the window draws a frame: whole-factor enlargement, then a linear fit.
Picture asShown(const jorp::CapturedFrame& frame) {
  const int fx = (kShotWidth + frame.width - 1) / frame.width;
  const int fy = (kShotHeight + frame.height - 1) / frame.height;
  const int sharpWidth = frame.width * fx, sharpHeight = frame.height * fy;
  auto sharp = [&](int x, int y, int shift) {
    const std::uint8_t index =
        frame.pixels[static_cast<std::size_t>(y / fy) * frame.width + x / fx];
    const jorp::Rgb& c = frame.palette[index];
    return static_cast<double>(shift == 16 ? c.r : shift == 8 ? c.g : c.b);
  };
  Picture out{kShotWidth, kShotHeight, {}};
  for (int y = 0; y < kShotHeight; ++y) {
    const double sy =
        std::clamp((y + 0.5) * sharpHeight / kShotHeight - 0.5, 0.0, sharpHeight - 1.0);
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, sharpHeight - 1);
    for (int x = 0; x < kShotWidth; ++x) {
      const double sx =
          std::clamp((x + 0.5) * sharpWidth / kShotWidth - 0.5, 0.0, sharpWidth - 1.0);
      const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, sharpWidth - 1);
      std::uint32_t pixel = 0xFF000000u;
      for (int shift : {16, 8, 0}) {
        const double top =
            sharp(x0, y0, shift) + (sx - x0) * (sharp(x1, y0, shift) - sharp(x0, y0, shift));
        const double bottom =
            sharp(x0, y1, shift) + (sx - x0) * (sharp(x1, y1, shift) - sharp(x0, y1, shift));
        const double value = top + (sy - y0) * (bottom - top);
        pixel |= static_cast<std::uint32_t>(std::lround(value)) << shift;
      }
      out.argb.push_back(pixel);
    }
  }
  return out;
}

void take(const Shot& shot, const std::filesystem::path& directory) {
  ShotPlatform platform(shot.at);
  jorp::Services services(platform);
  jorp::Run run(services);
  if (shot.prepare) shot.prepare(run);
  Duration at = platform.now();
  for (const Text& key : shot.keys) platform.pressKey(key, at += 1s);
  try {
    jorp::runScenes(run, shot.first);
  } catch (const jorp::ProgramEnd&) {
    throw std::runtime_error(std::string(shot.name) + ": the program ended before the shot");
  } catch (const jorp::ScriptFinished&) {
  } catch (const ShotPlatform::Stopped&) {
  }
  if (platform.keysLeft() > 0)
    throw std::runtime_error(std::string(shot.name) + ": " + std::to_string(platform.keysLeft()) +
                             " scripted keys were never read");
  if (platform.frames().empty())
    throw std::runtime_error(std::string(shot.name) + ": nothing was shown");
  const Picture picture = asShown(platform.frames().back());
  const std::filesystem::path file = directory / (std::string(shot.name) + ".png");
  jorp::tools::writePng(file.string(), picture.width, picture.height, picture.argb);
  std::printf("%s\n", file.string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: jorp_readme_screenshots <output directory> [<shot name>...]\n");
    return 2;
  }
  try {
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    const std::vector<std::string> wanted(argv + 2, argv + argc);
    for (const std::string& name : wanted)
      if (std::none_of(shots().begin(), shots().end(),
                       [&](const Shot& s) { return name == s.name; }))
        throw std::runtime_error("no shot named " + name);
    for (const Shot& shot : shots())
      if (wanted.empty() || std::find(wanted.begin(), wanted.end(), shot.name) != wanted.end())
        take(shot, directory);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "jorp_readme_screenshots: %s\n", failure.what());
    return 1;
  }
  return 0;
}
