// The audio device's side of the tone generator: an AudioSource whose render() plays the sound
// queue's schedule. The schedule runs on the platform clock, which is what every pause of the game
// waits on; each block the device asks for is mapped onto the stretch of that clock it follows
// from, and nudged towards the clock's present, so the sound keeps step with the pauses even on
// devices whose blocks come at an uneven or slightly wrong pace. Once it has been silent for a
// moment with nothing more to sound, it says it is quiet, so the device can be stopped; a device
// started again for a new note gets that note from its first sample.
// A run that awaits the output (queued while the device was still opening, stopped or not yet
// steady) is rendered from its first sample on, and its clock is anchored to the device's own:
// the time at which the device plays its samples, learnt from when it asks for them (a device
// that asks for a few blocks at once, fills its buffers and then stalls while a sound server
// wakes, plays those blocks only when it goes on). Once the device has asked steadily for a
// moment the run's clock is fixed there, and the renderer follows the platform clock again.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "presentation/sound_queue.h"
#include "presentation/tone_synth.h"

namespace jorp {

class ToneOutput : public AudioSource {
 public:
  // Silence before an awaiting run on a device that is only starting (in whole blocks): a
  // browser's audio drops a moment of its first blocks and settles its pace only after a while
  // (Firefox may play its first tenth of a second a little slow), so the tune starts after that.
  static constexpr Duration kPreRoll = std::chrono::milliseconds(250);

  ToneOutput(SoundQueue& queue, Platform& platform) : queue_(queue), platform_(platform) {}

  // The platform's words: a device starts at this rate (until then render() gives silence), or
  // none comes.
  void deviceStarting(int sampleRate) override;
  void noDevice() override;
  // Whether a device may play a run now or soon: one has started, or is asked for and has not
  // failed.
  bool mayPlay() const { return !failed_.load(); }

  // Audio thread.
  void render(float* samples, int count) override;
  bool quiet() override;

 private:
  void followDevice(Duration now, int sampleRate);
  bool renderAwaitingRun(float* samples, int count, Duration now, int sampleRate);
  Duration restartPoint(Duration now) const;
  void renderTones(float* samples, int count, Duration from, Duration span, int sampleRate);

  SoundQueue& queue_;
  Platform& platform_;
  std::atomic<int> sampleRate_{0};
  std::atomic<bool> failed_{false};
  std::atomic<bool> deviceRestarted_{false};
  // The device's clock: samples asked for since it started, and when its first sample plays (the
  // latest of each block's time less the samples before it), last put later at deviceSteadyFrom_.
  std::int64_t deviceSamples_ = 0;
  Duration deviceEpoch_{0};
  std::int64_t deviceSteadyFrom_ = 0;
  std::optional<std::int64_t> runFrom_;  // the device sample where an awaiting run begins
  // How far the device plays its blocks after it asks for them, as the anchored run found: the
  // renderer keeps that much ahead of the clock afterwards, rather than squeezing it out.
  Duration deviceLead_{0};
  Duration leadSum_{0};  // over the blocks since the device was last found later
  int leadCount_ = 0;
  ToneSynth synth_;
  std::array<ScheduledTone, SoundQueue::kSlots> tones_{};
  int toneCount_ = 0;
  bool started_ = false;
  Duration renderedTo_{0};  // where on the clock the last block ended
};

}  // namespace jorp
