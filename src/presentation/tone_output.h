// The audio device's side of the tone generator: an AudioSource whose render() plays the sound
// queue's schedule. The schedule runs on the platform clock, which is what every pause of the game
// waits on; each block the device asks for is mapped onto the stretch of that clock it follows
// from, and nudged towards the clock's present, so the sound keeps step with the pauses even on
// devices whose blocks come at an uneven or slightly wrong pace. Once it has been silent for a
// moment with nothing more to sound, it says it is quiet, so the device can be stopped; a device
// started again for a new note gets that note from its first sample.
// A run that awaits the output (queued while the device was still opening, stopped or not yet
// steady) is rendered from its first sample on, and its clock is anchored to the device's own:
// the time at which the device plays its samples, learnt from when it asks for them
// (device_clock.h; a device that asks for a few blocks at once, fills its buffers and then stalls
// while a sound server wakes, plays those blocks only when it goes on). A run starts with the
// device's next block, or after the device's own warm-up when it has only just started. Once
// the device has asked steadily for a moment the run's clock is fixed there, and the renderer
// follows the platform clock again.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "presentation/device_clock.h"
#include "presentation/sound_queue.h"
#include "presentation/tone_synth.h"

namespace jorp {

class ToneOutput : public AudioSource {
 public:
  ToneOutput(SoundQueue& queue, Platform& platform) : queue_(queue), platform_(platform) {}

  // The platform's words: a device starts at this rate, and may lose its first `warmUp` (until
  // then render() gives silence), or none comes.
  void deviceStarting(int sampleRate, Duration warmUp) override;
  void noDevice() override;
  // Whether a device may play a run now or soon: one has started, or is asked for and has not
  // failed.
  bool mayPlay() const { return !failed_.load(); }

  // Audio thread.
  void render(float* samples, int count) override;
  bool quiet() override;

 private:
  bool renderAnchored(float* samples, int count, Duration now, int sampleRate);
  void renderFollowing(float* samples, int count, Duration now, int sampleRate);
  Duration restartPoint(Duration now) const;
  void renderTones(float* samples, int count, Duration from, Duration span, int sampleRate);

  SoundQueue& queue_;
  Platform& platform_;
  std::atomic<int> sampleRate_{0};
  std::atomic<std::int64_t> warmUpSamples_{0};
  std::atomic<bool> failed_{false};
  std::atomic<bool> deviceRestarted_{false};
  DeviceClock clock_;
  ToneSynth synth_;
  std::array<ScheduledTone, SoundQueue::kSlots> tones_{};
  int toneCount_ = 0;
};

}  // namespace jorp
