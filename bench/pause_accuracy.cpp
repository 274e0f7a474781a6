// How exactly the game's pauses last on the real platform: the SDL platform with its audio device
// (SDL's dummy driver unless SDL_AUDIODRIVER says otherwise, no window needed), real time. Plays
// the fake loading pause and the other foreground rests many times, each from a silent
// generator, and reports how long each call took against the length computed from its ticks.
// Goal: within 5 ms every time. Also reports what the process spent meanwhile (CPU and wake-ups,
// its audio device included): a pause is silence, so it should cost next to nothing (goal: under
// 0.1% of a core). Usage: pause_accuracy [repetitions of the long pauses, default 5]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "presentation/display.h"
#include "presentation/music_string.h"
#include "presentation/sound.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Counts what the device asks for, to show its real pace beside the clock's.
class CountingSource : public jorp::AudioSource {
 public:
  explicit CountingSource(jorp::AudioSource& inner) : inner_(inner) {}
  void render(float* samples, int count) override {
    const Clock::time_point now = Clock::now();
    if (calls_ == 0) first_ = now;
    last_ = now;
    samplesBeforeLast_ = samples_;
    samples_ += count;
    ++calls_;
    inner_.render(samples, count);
  }
  bool quiet() override { return inner_.quiet(); }
  void deviceStarting(int sampleRate, jorp::Duration warmUp) override {
    sampleRate_ = sampleRate;
    inner_.deviceStarting(sampleRate, warmUp);
  }
  void noDevice() override { inner_.noDevice(); }
  int sampleRate() const { return sampleRate_; }
  void report(int sampleRate) const {
    if (calls_ < 2) {
      std::printf("audio device: %d callbacks\n", static_cast<int>(calls_));
      return;
    }
    const double seconds = std::chrono::duration<double>(last_ - first_).count();
    std::printf("audio device: %d Hz, %ld callbacks of %ld samples, paced at %.1f samples/s\n",
                sampleRate, calls_, samples_ / calls_,
                static_cast<double>(samplesBeforeLast_) / seconds);
  }

 private:
  jorp::AudioSource& inner_;
  int sampleRate_ = 0;
  long calls_ = 0;
  long samples_ = 0;
  long samplesBeforeLast_ = 0;
  Clock::time_point first_, last_;
};

// The SDL platform, with the audio source wrapped in a counter.
class MeasuredPlatform : public jorp::Platform {
 public:
  void present(const jorp::Frame& frame) override { sdl_.present(frame); }
  std::optional<jorp::Text> takeKey() override { return sdl_.takeKey(); }
  void waitForEvent(jorp::Duration deadline) override { sdl_.waitForEvent(deadline); }
  jorp::Duration now() override { return sdl_.now(); }
  bool openAudio(jorp::AudioSource& source) override {
    counter_ = std::make_unique<CountingSource>(source);
    return sdl_.openAudio(*counter_);
  }
  void closeAudio() override { sdl_.closeAudio(); }
  void resumeAudio() override { sdl_.resumeAudio(); }
  void report() const {
    if (!counter_ || counter_->sampleRate() == 0)
      std::printf("audio device: none (the generator runs on the clock alone)\n");
    else
      counter_->report(counter_->sampleRate());
  }

 private:
  std::unique_ptr<CountingSource> counter_;  // outlives the device, which sdl_ closes
  jorp::SdlPlatform sdl_;
};

// CPU time and context switches of the whole process, every thread that ever ran included.
struct Usage {
  double cpuSeconds;
  long switches;
};
Usage processUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_nvcsw + usage.ru_nivcsw};
}

double computedSeconds(const std::string& music) {
  jorp::MusicSettings settings;
  std::int64_t ticks = 0;
  jorp::readMusicString(music, settings, [&](const jorp::SoundEntry& e) { ticks += e.ticks; });
  return std::chrono::duration<double>(jorp::timeOfTick(ticks)).count();
}

void measure(jorp::Sound& sound, const std::string& music, int repetitions) {
  const double computed = computedSeconds(music);
  std::vector<double> deviations;
  double paused = 0;
  const Usage before = processUsage();
  for (int i = 0; i < repetitions; ++i) {
    std::this_thread::sleep_for(50ms);  // the generator falls silent between pauses
    const Clock::time_point start = Clock::now();
    sound.playMusic(music);
    const double lasted = std::chrono::duration<double>(Clock::now() - start).count();
    paused += lasted;
    deviations.push_back(lasted - computed);
  }
  const Usage after = processUsage();
  const double wall = paused + repetitions * 0.05;
  double sum = 0;
  int within = 0;
  for (double d : deviations) {
    sum += d;
    if (d >= -0.005 && d <= 0.005) ++within;
  }
  const auto [low, high] = std::minmax_element(deviations.begin(), deviations.end());
  std::printf(
      "%-14s computed %9.3f ms  deviation min %+7.3f max %+7.3f mean %+7.3f ms  "
      "within 5 ms: %d/%d; %.3f%% of a core, %.1f wake-ups/s\n",
      ("\"" + music + "\"").c_str(), computed * 1000, *low * 1000, *high * 1000,
      sum / repetitions * 1000, within, repetitions,
      100 * (after.cpuSeconds - before.cpuSeconds) / wall,
      static_cast<double>(after.switches - before.switches) / wall);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // SDL's dummy video driver polls for events every millisecond instead of sleeping: the CPU
  // figures are the real game's only in an X display (xvfb-run), the timing is in either.
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  try {
    MeasuredPlatform platform;
    jorp::Display display(platform);
    jorp::Sound sound(platform, display);
    std::printf(
        "audio driver: %s, video driver: %s; a call returns when the last rest has 1 tick "
        "(1.7 ms) to go\n",
        SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver() : "none",
        SDL_GetCurrentVideoDriver());
    // Settles what opening the window and the device costs before anything is measured.
    sound.playMusic("mfp4");
    std::this_thread::sleep_for(300ms);
    measure(sound, "mfp1", repetitions * 2);
    measure(sound, "mfp1p1", repetitions);
    measure(sound, "mfp1p1p1p64", repetitions);
    measure(sound, "p64", repetitions * 20);
    platform.report();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pause_accuracy: %s\n", failure.what());
    return 1;
  }
  return 0;
}
