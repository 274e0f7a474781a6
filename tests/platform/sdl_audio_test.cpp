// The real platform's audio device with SDL's dummy drivers (a device that pulls samples in real
// time, a window nobody sees): closed once its source says it is quiet, so a waiting game wakes
// for nothing, and open again as soon as sound is queued; kept open when sound came in between.
// And with no audio device at all, the game plays on silently, its pauses as long as ever.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "presentation/display.h"
#include "presentation/sound.h"
#include "presentation/sound_entry.h"

namespace jorp {
namespace {

using namespace std::chrono_literals;

// A source that is quiet when told so; `onlyOnTheAudioThread` makes it look quiet to the audio
// thread and busy to anyone else, as when a note was queued after the device's last block.
class ScriptedSource : public AudioSource {
 public:
  void deviceStarting(int, Duration) override { starts.fetch_add(1); }
  void noDevice() override { failed = true; }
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
  std::atomic<int> starts{0};
  std::atomic<bool> failed{false};
  const std::thread::id gameThread = std::this_thread::get_id();
};

// A sound server that accepts connections and never answers: a socket that listens and is never
// served (the kernel completes each connection, nobody replies).
class SilentServer {
 public:
  SilentServer() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (socket_ >= 0 && bind(socket_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        listen(socket_, 8) == 0 &&
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~SilentServer() {
    if (socket_ >= 0) close(socket_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  // The address for PULSE_SERVER; empty when no socket could listen.
  std::string address() const {
    return port_ == 0 ? std::string() : "tcp:127.0.0.1:" + std::to_string(port_);
  }

 private:
  int socket_;
  int port_ = 0;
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

  // Declared first, so destroyed last: the platform's audio thread calls it until the platform
  // has closed its device.
  ScriptedSource source;
  SdlPlatform platform;
};

TEST_F(SdlAudioTest, TheDeviceOpensOnlyOnceTheFirstFrameIsShown) {
  ASSERT_TRUE(platform.openAudio(source));
  platform.resumeAudio();  // sound queued before the first frame
  SDL_Delay(50);
  EXPECT_FALSE(platform.audioRunning());
  EXPECT_FALSE(platform.audioOpening());
  EXPECT_EQ(source.starts.load(), 0);
  std::vector<std::uint8_t> pixels(320 * 200, 0);
  const Palette palette{};
  platform.present({320, 200, pixels.data(), &palette, {}});
  EXPECT_TRUE(serveUntil([&] { return platform.audioRunning() && source.renders.load() > 0; }));
  EXPECT_EQ(source.starts.load(), 1);
  EXPECT_FALSE(source.failed.load());
}

TEST_F(SdlAudioTest, DeviceClosesWhenQuietAndOpensWhenSoundIsQueued) {
  ASSERT_TRUE(platform.openAudio(source));
  EXPECT_TRUE(serveUntil([&] { return platform.audioRunning(); }));
  EXPECT_TRUE(serveUntil([&] { return source.renders.load() > 2; }));
  EXPECT_TRUE(platform.audioRunning()) << "closed while its source was playing";

  source.isQuiet = true;
  EXPECT_TRUE(serveUntil([&] { return !platform.audioRunning(); }));
  const int rendersWhenClosed = source.renders.load();

  source.isQuiet = false;
  platform.resumeAudio();
  // Opened again on a thread of its own, as the first time: the game's thread never waits.
  EXPECT_TRUE(serveUntil([&] { return platform.audioRunning(); }));
  EXPECT_EQ(source.starts.load(), 2) << "the source hears of each start";
  EXPECT_TRUE(serveUntil([&] { return source.renders.load() > rendersWhenClosed + 2; }));

  // And again: a device reopened for sound closes once that has sounded.
  source.isQuiet = true;
  EXPECT_TRUE(serveUntil([&] { return !platform.audioRunning(); }));
  platform.closeAudio();
  platform.resumeAudio();  // after closeAudio nothing opens the device again
  EXPECT_FALSE(platform.audioRunning());
}

TEST_F(SdlAudioTest, DeviceStaysOpenWhenSoundWasQueuedAfterItsLastBlock) {
  ASSERT_TRUE(platform.openAudio(source));
  source.onlyOnTheAudioThread = true;
  // The audio thread says quiet at once; the game's thread, asked again, has sound queued.
  const int before = source.renders.load();
  EXPECT_TRUE(serveUntil([&] { return source.renders.load() > before + 20; }));
  EXPECT_TRUE(platform.audioRunning());
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheGamePlaysSilentAndPausesKeepTheirLength) {
  const std::string driver = std::getenv("SDL_AUDIODRIVER");  // set by SetUpTestSuite
  setenv("SDL_AUDIODRIVER", "none", 1);  // no such driver: SDL has no audio at all
  {
    Display display(platform);
    Sound sound(platform, display);
    EXPECT_FALSE(platform.audioRunning());
    // A tune with nothing to play it on, then the thief alarm's frames: two 64th rests, 35
    // ticks, after the tune's 897 ticks.
    const Duration start = platform.now();
    sound.playMusic("mbo4cde");
    sound.playMusic("mfp64p64");
    const Duration waited = platform.now() - start;
    EXPECT_GE(waited, timeOfTick(897 + 35 - 1));
    EXPECT_LT(waited, timeOfTick(897 + 35 - 1) + 500ms) << "far too long";
    EXPECT_FALSE(platform.audioRunning());
  }
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

// SDL's PulseAudio driver on a server that never answers waits for ever in the opening. The game
// does not: a foreground note lasts as long as ever (silent, on the game's clock, once the
// opening has taken longer than its patience), and the end leaves the opening behind at once.
TEST_F(SdlAudioTest, AnOpeningThatNeverEndsHoldsNeitherThePausesNorTheEnd) {
  SilentServer server;
  ASSERT_FALSE(server.address().empty());
  const std::string driver = std::getenv("SDL_AUDIODRIVER");  // set by SetUpTestSuite
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  setenv("PULSE_SERVER", server.address().c_str(), 1);
  {
    Display display(platform);
    Sound sound(platform, display);
    display.presentNow();  // the first frame: the opening begins
    SDL_Delay(50);
    if (!platform.audioOpening()) {
      setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
      GTEST_SKIP() << "no PulseAudio driver that would wait for the server";
    }
    // One quarter note: 262 ticks sounding (then a gap that is not waited for); the call returns
    // a tick before the sounding part ends.
    const Duration start = platform.now();
    sound.playMusic("mfo4c");
    const Duration waited = platform.now() - start;
    EXPECT_GE(waited, timeOfTick(262 - 1));
    EXPECT_LT(waited, timeOfTick(262) + 100ms) << "the note waited for the opening";
    EXPECT_TRUE(platform.audioOpening());
    EXPECT_FALSE(platform.audioRunning());
    const Duration closing = platform.now();
    platform.closeAudio();
    EXPECT_LT(platform.now() - closing, kAudioPatience + 100ms);
    EXPECT_TRUE(audioDeviceAbandoned());
  }
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  unsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace jorp
