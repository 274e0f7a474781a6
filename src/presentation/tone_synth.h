// The one-voice square wave, band-limited: each edge of the ideal wave is drawn with a
// windowed-sinc step (a BLEP) instead of a jump between two samples, so high notes do not fold back
// into the audible range as a buzz. Notes fade in and out over a millisecond and a change of pitch
// keeps the wave's phase, so note boundaries do not click.
#pragma once

#include <array>
#include <cstdint>

namespace jorp {

class ToneSynth {
 public:
  ToneSynth();

  // Renders `count` samples at `frequency` Hz (0 is silence) for a device of `sampleRate` samples
  // per second, going on from where the previous call ended. The output lags the input by
  // kLatencySamples.
  void render(float* out, int count, int frequency, int sampleRate);

  // Whether the last sample given out was silence with nothing more in the pipeline, and for how
  // many samples the output has been so: the synth can be stopped there without a click.
  bool silent() const { return silentSamples_ > 0; }
  std::int64_t silentSamples() const { return silentSamples_; }

  static constexpr int kLatencySamples = 16;
  static constexpr float kVolume = 0.2f;

 private:
  static constexpr int kRingSize = 64;  // more than the step's full width

  void addStep(double time, double size);
  void renderSample(int frequency, int sampleRate);

  std::array<float, kRingSize> ring_{};
  std::int64_t sample_ = 0;  // the sample whose ideal value is computed next
  double phase_ = 0;         // in periods; the wave is high in the first half
  double envelope_ = 0;
  int toneHz_ = 0;  // the pitch sounding, kept through the fade-out
  // Samples rendered since the envelope reached zero, less the ring's reach; starts silent.
  std::int64_t silentSamples_ = 1;
  int samplesSinceSound_ = kRingSize;
};

}  // namespace jorp
