// The audio device's side of the tone generator: an AudioSource whose render() plays the sound
// queue's schedule. The schedule runs on the platform clock, which is what every pause of the game
// waits on; each block the device asks for is mapped onto the stretch of that clock it follows
// from, and nudged towards the clock's present, so the sound keeps step with the pauses even on
// devices whose blocks come at an uneven or slightly wrong pace. Once it has been silent for a
// moment with nothing more to sound, it says it is quiet, so the device can be stopped; a device
// started again for a new note gets that note from its first sample.
#pragma once

#include <array>
#include <atomic>

#include "platform/platform.h"
#include "presentation/sound_queue.h"
#include "presentation/tone_synth.h"

namespace jorp {

class ToneOutput : public AudioSource {
 public:
  ToneOutput(SoundQueue& queue, Platform& platform) : queue_(queue), platform_(platform) {}

  // The device's rate, once openAudio has told it; until then render() gives silence.
  void setSampleRate(int sampleRate) { sampleRate_.store(sampleRate); }

  // Audio thread.
  void render(float* samples, int count) override;
  bool quiet() override;

 private:
  Duration restartPoint(Duration now) const;
  void renderTones(float* samples, int count, Duration from, Duration span, int sampleRate);

  SoundQueue& queue_;
  Platform& platform_;
  std::atomic<int> sampleRate_{0};
  ToneSynth synth_;
  std::array<ScheduledTone, SoundQueue::kSlots> tones_{};
  int toneCount_ = 0;
  bool started_ = false;
  Duration renderedTo_{0};  // where on the clock the last block ended
};

}  // namespace jorp
