// The real platform's audio device with SDL's dummy drivers (a device that pulls samples in real
// time, a window nobody sees): closed once its source says it is quiet, so a waiting game wakes
// for nothing, and open again as soon as sound is queued; kept open when sound came in between.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_platform.h"

namespace jorp {
namespace {

using namespace std::chrono_literals;

// A source that is quiet when told so; `onlyOnTheAudioThread` makes it look quiet to the audio
// thread and busy to anyone else, as when a note was queued after the device's last block.
class ScriptedSource : public AudioSource {
 public:
  void render(float* samples, int count) override {
    std::fill_n(samples, count, 0.0f);
    renders.fetch_add(1);
  }
  bool quiet() override {
    if (onlyOnTheAudioThread.load()) return std::this_thread::get_id() != gameThread;
    return isQuiet.load();
  }
  std::atomic<bool> isQuiet{false};
  std::atomic<bool> onlyOnTheAudioThread{false};
  std::atomic<int> renders{0};
  const std::thread::id gameThread = std::this_thread::get_id();
};

class SdlAudioTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // Serves the platform's events until the condition holds, for at most two seconds.
  template <typename Condition>
  bool serveUntil(Condition condition) {
    const Duration giveUp = platform.now() + 2s;
    while (!condition()) {
      if (platform.now() >= giveUp) return false;
      platform.waitForEvent(platform.now() + 10ms);
    }
    return true;
  }

  SdlPlatform platform;
  ScriptedSource source;
};

TEST_F(SdlAudioTest, DeviceClosesWhenQuietAndOpensWhenSoundIsQueued) {
  ASSERT_GT(platform.openAudio(source), 0);
  EXPECT_TRUE(platform.audioRunning());
  EXPECT_TRUE(serveUntil([&] { return source.renders.load() > 2; }));
  EXPECT_TRUE(platform.audioRunning()) << "closed while its source was playing";

  source.isQuiet = true;
  EXPECT_TRUE(serveUntil([&] { return !platform.audioRunning(); }));
  const int rendersWhenClosed = source.renders.load();

  source.isQuiet = false;
  platform.resumeAudio();
  EXPECT_TRUE(platform.audioRunning());
  EXPECT_TRUE(serveUntil([&] { return source.renders.load() > rendersWhenClosed + 2; }));

  // And again: a device reopened for sound closes once that has sounded.
  source.isQuiet = true;
  EXPECT_TRUE(serveUntil([&] { return !platform.audioRunning(); }));
  platform.closeAudio();
  platform.resumeAudio();  // after closeAudio nothing opens the device again
  EXPECT_FALSE(platform.audioRunning());
}

TEST_F(SdlAudioTest, DeviceStaysOpenWhenSoundWasQueuedAfterItsLastBlock) {
  ASSERT_GT(platform.openAudio(source), 0);
  source.onlyOnTheAudioThread = true;
  // The audio thread says quiet at once; the game's thread, asked again, has sound queued.
  const int before = source.renders.load();
  EXPECT_TRUE(serveUntil([&] { return source.renders.load() > before + 20; }));
  EXPECT_TRUE(platform.audioRunning());
}

}  // namespace
}  // namespace jorp
