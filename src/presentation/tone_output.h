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
  // Where the device plays its samples on the platform clock, and where the renderer stands on
  // it: the state that follows the output, owned by the audio thread alone. Its rules:
  //  - a device's first sample plays at `epoch`: the latest of its blocks' times less the samples
  //    before them (a block is asked for no later than it plays), so `epoch` only moves later
  //    while the device runs, and `steadyFrom` (<= `samples`) is the sample from which it last
  //    did not move by more than the jitter;
  //  - an awaiting run begins at device sample `runFrom`, so its start plays at
  //    epoch + runFrom's time: that is the anchor the queue hears;
  //  - `lead` (>= 0) is how far after their time the anchored run found the blocks played, the
  //    mean of `leadSum` over `leadCount` blocks (none: no lead); the renderer keeps that much
  //    ahead of the clock afterwards;
  //  - `renderedTo` is where on the platform clock the last block ended; a block continues from
  //    there unless the renderer has not `started` or is too far off.
  struct DeviceClock {
    std::int64_t samples = 0;  // asked for since the device started
    Duration epoch{0};
    std::int64_t steadyFrom = 0;
    std::optional<std::int64_t> runFrom;
    Duration lead{0};
    Duration leadSum{0};
    int leadCount = 0;
    bool started = false;
    Duration renderedTo{0};

    // A device (re)starting at `now`: its samples count from there.
    void restartDevice(Duration now);
    // The device asks for a block at `now`.
    void follow(Duration now, int sampleRate);
    // The anchored run's clock is fixed: the renderer keeps the lead the run found.
    void keepFoundLead();
    // Whether the device has asked steadily for long enough to fix an awaiting run's clock.
    bool steady(int sampleRate) const;
    void checkInvariants() const;
  };

  bool renderAnchored(float* samples, int count, Duration now, int sampleRate);
  void renderFollowing(float* samples, int count, Duration now, int sampleRate);
  Duration restartPoint(Duration now) const;
  void renderTones(float* samples, int count, Duration from, Duration span, int sampleRate);

  SoundQueue& queue_;
  Platform& platform_;
  std::atomic<int> sampleRate_{0};
  std::atomic<bool> failed_{false};
  std::atomic<bool> deviceRestarted_{false};
  DeviceClock clock_;
  ToneSynth synth_;
  std::array<ScheduledTone, SoundQueue::kSlots> tones_{};
  int toneCount_ = 0;
};

}  // namespace jorp
