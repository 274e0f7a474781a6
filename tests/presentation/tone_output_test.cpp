// The renderer between the sound queue and a device that is stopped while nothing sounds: when it
// says it is quiet, that a note queued after a stop is heard from its first sample however late
// the device comes back, and that the sound service starts the device for tones only while
// every pause keeps its length.
#include "presentation/tone_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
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
// A browser's output may lose its first moment: the warm-up it names when it starts, and the
// silence it then plays before an awaiting run (whole blocks).
constexpr Duration kWarmUp = 250ms;
const Duration kPreRoll = (kWarmUp + kBlockTime - 1ns) / kBlockTime * kBlockTime;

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
  Device() { output.deviceStarting(kRate, Duration{0}); }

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

// How a device asks for its blocks once started: the blocks it asks for at once (filling its
// buffers), how long it then stalls (a sound server that wakes) before it asks for one every
// block's time, and the warm-up it names at its start.
struct Asking {
  int burst = 1;
  Duration stall{0};
  Duration warmUp{0};
};

// A platform with an audio device on the virtual clock that starts when the game first sounds a
// tone (resumeAudio), `late` after it, or never; it asks for its blocks as `asking` says and keeps
// every sample it is given. stop() stops it, as the real platform does when the sound is quiet.
class DevicePlatform : public HeadlessPlatform {
 public:
  explicit DevicePlatform(std::optional<Duration> late = Duration{0}, Asking asking = {})
      : late_(late), asking_(asking) {}

  bool openAudio(AudioSource& source) override {
    source_ = &source;
    return true;
  }
  void closeAudio() override { source_ = nullptr; }
  void resumeAudio() override {
    ++resumes;
    if (!running_ && !startAt_ && late_) startAt_ = now() + *late_;
  }
  void waitForEvent(Duration deadline) override {
    if (deadline == kForever) return HeadlessPlatform::waitForEvent(deadline);
    for (;;) {
      Duration next = deadline;
      if (startAt_) next = std::min(next, *startAt_);
      if (running_) next = std::min(next, askTime());
      if (next > now()) advance(next - now());
      if (startAt_ && now() >= *startAt_) {
        startAt_.reset();
        running_ = true;
        started_ = now();
        blocks_ = 0;
        source_->deviceStarting(kRate, asking_.warmUp);
      } else if (running_ && now() >= askTime()) {
        const std::size_t from = heard.size();
        heard.resize(from + kBlock);
        source_->render(heard.data() + from, kBlock);
        ++blocks_;
      } else if (now() >= deadline) {
        return;
      }
    }
  }
  void stop() { running_ = false; }

  int resumes = 0;
  std::vector<float> heard;

 private:
  // The burst's blocks at the start; each later block once the device has played the one a
  // burst before it, from the end of the stall on.
  Duration askTime() const {
    if (blocks_ < asking_.burst) return started_;
    return started_ + asking_.stall + (blocks_ - asking_.burst) * kBlockTime;
  }

  std::optional<Duration> late_;
  Asking asking_;
  AudioSource* source_ = nullptr;
  std::optional<Duration> startAt_;
  bool running_ = false;
  Duration started_{0};
  std::int64_t blocks_ = 0;
};

// The lengths of the sounding stretches of what the device was given, in samples: louder than
// half the loudest, silences shorter than 5 ms (the wave's own zero crossings) bridged.
std::vector<long> soundingStretches(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  std::vector<long> stretches;
  const long bridge = kRate * 5 / 1000;
  long start = -1, lastLoud = -1;
  for (long i = 0; i < static_cast<long>(samples.size()); ++i) {
    if (peak == 0 || std::fabs(samples[static_cast<std::size_t>(i)]) < peak / 2) continue;
    if (start >= 0 && i - lastLoud > bridge) {
      stretches.push_back(lastLoud - start + 1);
      start = -1;
    }
    if (start < 0) start = i;
    lastLoud = i;
  }
  if (start >= 0) stretches.push_back(lastLoud - start + 1);
  return stretches;
}

long samplesOf(Duration d) {
  return static_cast<long>(d.count() * kRate / 1'000'000'000);
}

// Within a millisecond.
void expectStretch(long samples, Duration wanted, const std::string& what) {
  EXPECT_NEAR(static_cast<double>(samples), static_cast<double>(samplesOf(wanted)), kRate / 1000.0)
      << what;
}

TEST(ToneOutputTest, ANoteIsWholeHoweverLateTheDeviceStartsAndThePauseWaitsForIt) {
  // "mfo4c": the note sounds 262 ticks; the call returns 261 ticks after the device plays it,
  // from the device's first block (a desktop's) or after the warm-up it names (a browser's).
  for (Duration warmUp : {Duration{0}, kWarmUp})
    for (Duration late : {0ms, 30ms, 400ms, 2500ms}) {
      const std::string what = "device " + std::to_string(late.count() / 1'000'000) +
                               " ms late, warm-up " + std::to_string(warmUp.count() / 1'000'000);
      DevicePlatform platform(late, {.warmUp = warmUp});
      Display display(platform);
      Sound sound(platform, display);
      const Duration before = platform.now();
      sound.playMusic("mfo4c");
      const Duration waited = platform.now() - before;
      const Duration preRoll = warmUp > Duration{0} ? kPreRoll : Duration{0};
      EXPECT_GE(waited, late + preRoll + timeOfTick(261)) << what;
      EXPECT_LE(waited, late + preRoll + timeOfTick(261) + kBlockTime) << what;
      platform.advance(100ms);
      platform.waitForEvent(platform.now() + 100ms);  // the gap, rendered
      const std::vector<long> stretches = soundingStretches(platform.heard);
      ASSERT_EQ(stretches.size(), 1u) << what;
      expectStretch(stretches[0], timeOfTick(262), what);
    }
}

TEST(ToneOutputTest, ADeviceThatStallsAfterItsFirstBlockStillPlaysTheTuneWhole) {
  // A sound server that takes a first block, then a second to wake: the welcome tune's first
  // notes (262 ticks, then 37 of gap) are whole, and the tune keeps its rhythm.
  DevicePlatform platform(3ms, {.stall = 1s});
  Display display(platform);
  Sound sound(platform, display);
  sound.playMusic("mbo3l4ggl8gl4g");
  sound.playMusic("mfp64");  // waits for the tune, on the device's clock
  platform.waitForEvent(platform.now() + 200ms);
  const std::vector<long> stretches = soundingStretches(platform.heard);
  ASSERT_EQ(stretches.size(), 4u);
  for (std::size_t i : {0u, 1u, 3u}) expectStretch(stretches[i], timeOfTick(262), "a quarter");
  expectStretch(stretches[2], timeOfTick(130), "an eighth");
  // The pause ended after the tune as the device played it: a second and the tune later.
  EXPECT_GE(platform.now(), 1s + timeOfTick(3 * 299 + 148));
}

TEST(ToneOutputTest, ADeviceThatFillsItsBuffersAtOnceAndThenStallsPlaysTheTuneWhole) {
  // Four blocks asked for at once, then a stall of 300 ms before the device plays them (and asks
  // for one more each time it has played one): the tune is whole, in rhythm, and the pause ends
  // no earlier than the device played it, less the blocks it held.
  DevicePlatform platform(3ms, {.burst = 4, .stall = 300ms, .warmUp = kWarmUp});
  Display display(platform);
  Sound sound(platform, display);
  const Duration before = platform.now();
  sound.playMusic("mbo3l4ggl8gl4g");
  sound.playMusic("mfp64");
  platform.waitForEvent(platform.now() + 200ms);
  const std::vector<long> stretches = soundingStretches(platform.heard);
  ASSERT_EQ(stretches.size(), 4u);
  for (std::size_t i : {0u, 1u, 3u}) expectStretch(stretches[i], timeOfTick(262), "a quarter");
  expectStretch(stretches[2], timeOfTick(130), "an eighth");
  EXPECT_GE(platform.now() - before, 300ms - 4 * kBlockTime + kPreRoll + timeOfTick(3 * 299 + 148));
}

// The device clock alone: its epoch (where the device plays its first sample) only moves later,
// whatever the device's pace, and an awaiting run begins after the warm-up.
TEST(DeviceClockTest, TheEpochOnlyMovesLaterAndARunWaitsForTheWarmUp) {
  DeviceClock clock;
  clock.restartDevice(1s, 1000);
  const auto ask = [&](Duration now, int blocks) {
    for (int b = 0; b < blocks; ++b) {
      const Duration before = clock.epoch();
      clock.follow(now, kRate);
      EXPECT_GE(clock.epoch(), before) << "a block asked for early moves the epoch back";
      clock.rendered(kBlock);
    }
  };
  ask(1s, 4);  // a burst: each block seems to play earlier than the one before
  EXPECT_EQ(clock.epoch(), 1s);
  EXPECT_FALSE(clock.steady(kRate));
  ask(1s + 300ms, 1);  // after a stall: the device plays its samples later than it said
  const Duration stalled = 1s + 300ms - samplesTime(4 * kBlock, kRate);
  EXPECT_EQ(clock.epoch(), stalled);
  for (int b = 0; b < 30; ++b) ask(1s + 300ms + (b + 1) * kBlockTime - 2ms * (b % 2), 1);
  EXPECT_EQ(clock.epoch(), stalled) << "within the jitter it stays";
  EXPECT_TRUE(clock.steady(kRate));

  // A run begun before the warm-up is over waits for it, in whole blocks; one begun after starts
  // with the next block.
  DeviceClock fresh;
  fresh.restartDevice(0s, 1000);
  fresh.follow(0s, kRate);
  fresh.beginRun(kBlock);
  EXPECT_EQ(fresh.runPoint(kRate), samplesTime(4 * kBlock, kRate));
  EXPECT_EQ(fresh.runRendered(kRate), -samplesTime(4 * kBlock, kRate)) << "silence first";
  clock.beginRun(kBlock);
  EXPECT_EQ(clock.runPoint(kRate), clock.epoch() + samplesTime(35 * kBlock, kRate));
}

TEST(ToneOutputTest, WithoutADeviceTheRunKeepsTheClockOfItsRequestAfterTheLimit) {
  DevicePlatform platform(std::nullopt);  // asked for, never comes
  Display display(platform);
  Sound sound(platform, display);
  const Duration before = platform.now();
  sound.playMusic("mbo4c");
  EXPECT_EQ(platform.now(), before) << "a background tune returns at once";
  sound.playMusic("mfp64");
  // The note is over by the time the output is given up: the pause ends then.
  EXPECT_GE(platform.now() - before, SoundQueue::kOutputStartLimit);
  EXPECT_LE(platform.now() - before, SoundQueue::kOutputStartLimit + 20ms);
  // Rests need no device: a pause keeps its length.
  const Duration pause = platform.now();
  sound.playMusic("mfp1");
  EXPECT_EQ(platform.now() - pause, timeOfTick(1199));
  EXPECT_TRUE(platform.heard.empty());
}

TEST(ToneOutputTest, ADeviceLaterThanTheLimitJoinsInWithoutShiftingTheGamesTime) {
  DevicePlatform platform(4s);
  Display display(platform);
  Sound sound(platform, display);
  const Duration before = platform.now();
  sound.playMusic("mbo3l1ggg");  // three whole notes, 1050 ticks each with 150 of gap: 6.2 s
  sound.playMusic("mfp64");
  // The tune ran on the clock of its request: the pause ends with it, not 4 s later.
  EXPECT_GE(platform.now() - before, timeOfTick(3 * 1200 + 18 - 1));
  EXPECT_LE(platform.now() - before, timeOfTick(3 * 1200 + 18 - 1) + 20ms);
  // The device joins in at 4 s: the third note (from 4.12 s) is heard, whole and alone.
  const std::vector<long> stretches = soundingStretches(platform.heard);
  ASSERT_EQ(stretches.size(), 1u);
  expectStretch(stretches[0], timeOfTick(1050), "the third note");
}

TEST(ToneOutputTest, ATuneAfterTheLoadingPauseStartsWholeWhenTheDeviceWakesAgain) {
  DevicePlatform platform(200ms);
  Display display(platform);
  Sound sound(platform, display);
  sound.playMusic("mfo4c");
  platform.waitForEvent(platform.now() + 200ms);
  platform.stop();  // quiet: the platform stops its device
  const Duration pause = platform.now();
  sound.playMusic("mfp1p1p1p64");  // the loading pause needs no device and keeps its length
  EXPECT_EQ(platform.now() - pause, timeOfTick(3617));
  const Duration tune = platform.now();
  sound.playMusic("mfo4d");  // wakes the device, which takes 200 ms again, and plays at once
  EXPECT_GE(platform.now() - tune, 200ms + timeOfTick(261));
  EXPECT_LE(platform.now() - tune, 200ms + timeOfTick(261) + kBlockTime);
  platform.waitForEvent(platform.now() + 200ms);
  const std::vector<long> stretches = soundingStretches(platform.heard);
  ASSERT_EQ(stretches.size(), 2u);
  expectStretch(stretches[0], timeOfTick(262), "the first note");
  expectStretch(stretches[1], timeOfTick(262), "the note after the pause");
  EXPECT_EQ(platform.resumes, 2);
}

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
    EXPECT_LE(abs(platform.now() - before - timeOfTick(c.waitedTicks)), 1us) << c.music;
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
