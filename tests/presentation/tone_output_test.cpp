// The renderer between the sound queue and a device that is stopped while nothing sounds: when it
// says it is quiet, that a note queued after a stop is heard from its first sample however late
// the device comes back, and that the sound service starts the device for tones only while
// every pause keeps its length.
#include "presentation/tone_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_platform.h"
#include "presentation/display.h"
#include "presentation/music_string.h"
#include "presentation/sound.h"

namespace jorp {
namespace {

using namespace std::chrono_literals;

constexpr int kRate = 48000;
constexpr int kBlock = 256;
const Duration kBlockTime = 256 * 1'000'000'000ns / kRate;

void queueMusic(SoundQueue& queue, HeadlessPlatform& clock, std::string_view music) {
  MusicSettings settings;
  readMusicString(music, settings, [&](const SoundEntry& e) { queue.add(e, clock.now()); });
  queue.start(clock.now());
}

// A device pulling blocks in real time on the virtual clock.
struct Device {
  HeadlessPlatform clock;
  SoundQueue queue;
  ToneOutput output{queue, clock};
  Device() { output.setSampleRate(kRate); }

  std::vector<float> pull(int blocks) {
    std::vector<float> samples(static_cast<std::size_t>(blocks) * kBlock);
    for (int b = 0; b < blocks; ++b) {
      output.render(samples.data() + static_cast<std::size_t>(b) * kBlock, kBlock);
      clock.advance(kBlockTime);
    }
    return samples;
  }
  // Pulls blocks until the output says it is quiet; how many it took.
  int pullUntilQuiet(int atMost) {
    for (int b = 1; b <= atMost; ++b) {
      pull(1);
      if (output.quiet()) return b;
    }
    return -1;
  }
};

TEST(ToneOutputTest, QuietOnlyAMomentAfterTheLastToneWithNothingMoreToSound) {
  Device device;
  EXPECT_FALSE(device.output.quiet()) << "before it has rendered anything";
  EXPECT_GT(device.pullUntilQuiet(100), 0) << "from the start, with nothing queued";

  // A note of 262 ticks (450 ms) and its gap: quiet about 100 ms after the note's fade-out.
  queueMusic(device.queue, device.clock, "o4c");
  const Duration queued = device.clock.now();
  const int blocks = device.pullUntilQuiet(400);
  ASSERT_GT(blocks, 0);
  const Duration quietAfter = blocks * kBlockTime;
  EXPECT_GT(quietAfter, timeOfTick(262) + 100ms);
  EXPECT_LT(quietAfter, timeOfTick(262) + 100ms + 3 * kBlockTime);
  EXPECT_GT(device.clock.now(), queued);

  // A tone waiting behind a long rest keeps the output from being quiet through the rest.
  queueMusic(device.queue, device.clock, "p1 o4c");
  device.pull(static_cast<int>(2s / kBlockTime));
  EXPECT_FALSE(device.output.quiet());
}

TEST(ToneOutputTest, ANoteQueuedWhileTheDeviceWasStoppedIsHeardFromItsFirstSample) {
  // The first note of a quick run (15 ticks, 26 ms), as a synth plays it from silence, sample for
  // sample, for two blocks; a renderer that began at the present would have skipped into the
  // note, or past it.
  std::vector<float> expected(2 * kBlock);
  ToneSynth reference;
  reference.render(expected.data(), static_cast<int>(expected.size()), 1047, kRate);

  for (Duration late : {0ms, 3ms, 20ms, 60ms}) {
    Device device;
    ASSERT_GT(device.pullUntilQuiet(100), 0);
    device.clock.advance(10s);  // the device is stopped: nothing is rendered
    queueMusic(device.queue, device.clock, "l64 o4c d e f");
    device.clock.advance(late);  // the time the device takes to come back
    const std::vector<float> heard = device.pull(2);
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_NEAR(heard[i], expected[i], 1e-4)
          << "sample " << i << ", device back after " << late.count() / 1'000'000 << " ms";
  }
}

// A platform with an audio device on the virtual clock, counting the calls that start it again.
class DevicePlatform : public HeadlessPlatform {
 public:
  int openAudio(AudioSource&) override { return kRate; }
  void resumeAudio() override { ++resumes; }
  int resumes = 0;
};

TEST(ToneOutputTest, TheSoundServiceStartsTheDeviceForTonesAndPausesKeepTheirLength) {
  struct Case {
    const char* music;
    std::int64_t waitedTicks;  // until the call returns
    int resumes;
  };
  const std::vector<Case> cases = {
      {"mfp1p1p1p64", 3617, 0},  // the loading pause: rests need no device
      {"mfp1p1", 2399, 0},      {"p64p64", 35, 0},
      {"mbo3l4ggl8gl4g", 0, 1},                      // one start for a whole background tune
      {"mfo4c", 261, 1},        {"mfp1c", 1461, 1},  // a rest with a note behind it
  };
  for (const Case& c : cases) {
    DevicePlatform platform;
    Display display(platform);
    Sound sound(platform, display);
    const Duration before = platform.now();
    sound.playMusic(c.music);
    EXPECT_EQ(platform.now() - before, timeOfTick(c.waitedTicks)) << c.music;
    EXPECT_EQ(platform.resumes, c.resumes) << c.music;
  }
}

TEST(ToneOutputTest, TonesAndTheBellStartTheDeviceToo) {
  DevicePlatform platform;
  Display display(platform);
  Sound sound(platform, display);
  sound.playTone(500, 0.5f);
  sound.playTone(0, 0.5f);  // a silent tone
  EXPECT_EQ(platform.resumes, 1);
  sound.bell();
  EXPECT_EQ(platform.resumes, 2);
}

}  // namespace
}  // namespace jorp
