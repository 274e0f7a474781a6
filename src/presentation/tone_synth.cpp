// Square-wave synthesis with band-limited steps. The ideal wave is the fading envelope times +1 or
// -1; every sample gets the ideal value, and every edge adds the difference between a smooth
// low-pass step and a hard one to the samples around it. The output is therefore delayed by the
// step's half width, kept in a small ring.
#include "presentation/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace jorp {
namespace {

constexpr double kCutoff = 0.45;  // of the sample rate; the step has no content above it
constexpr double kFadeSeconds = 0.001;
constexpr int kSubsteps = 16;  // integration steps between two table points

double lowPassKernel(double x, double halfWidth) {
  const double pi = std::numbers::pi;
  const double window =
      0.42 + 0.5 * std::cos(pi * x / halfWidth) + 0.08 * std::cos(2 * pi * x / halfWidth);
  const double y = 2 * kCutoff * x;
  const double sinc = y == 0 ? 1.0 : std::sin(pi * y) / (pi * y);
  return 2 * kCutoff * sinc * window;
}

constexpr int kHalfWidth = ToneSynth::kLatencySamples;  // the step's reach either side
constexpr int kTablePhases = 64;                        // table points per sample
constexpr int kTablePoints = 2 * kHalfWidth * kTablePhases + 1;
using StepTable = std::array<double, kTablePoints + 1>;

// The integral of the low-pass kernel from -kHalfWidth to +kHalfWidth samples around an edge: a
// smooth step from 0 to 1. It is smooth, so it interpolates well; the hard step is taken off at
// lookup.
StepTable makeSmoothStep() {
  StepTable table{};
  const double step = 1.0 / (kTablePhases * kSubsteps);
  double sum = 0;
  for (int j = 1; j < kTablePoints; ++j) {
    const double left = -kHalfWidth + static_cast<double>(j - 1) / kTablePhases;
    for (int s = 0; s < kSubsteps; ++s) sum += lowPassKernel(left + (s + 0.5) * step, kHalfWidth);
    table[j] = sum * step;
  }
  const double total = table[kTablePoints - 1];
  for (double& value : table) value /= total;
  table[kTablePoints] = 1;
  return table;
}

const StepTable& smoothStep() {
  static const StepTable table = makeSmoothStep();
  return table;
}

// The smooth step, `offset` samples after the edge.
double smoothStepAt(double offset) {
  const double position = (offset + kHalfWidth) * kTablePhases;
  if (position <= 0) return 0;
  if (position >= kTablePoints - 1) return 1;
  const int j = static_cast<int>(position);
  const double fraction = position - j;
  const StepTable& table = smoothStep();
  return table[j] + fraction * (table[j + 1] - table[j]);
}

}  // namespace

ToneSynth::ToneSynth() {
  smoothStep();
}  // built before the audio thread needs it

// An edge of `size` at fractional sample `time`, between sample_ - 1 and sample_, the first sample
// that has the new level. The hard step is taken off from sample_ on, whatever rounding did to
// `time`; the samples the edge reaches have not been output yet.
void ToneSynth::addStep(double time, double size) {
  const auto firstSample = static_cast<std::int64_t>(std::ceil(time - kHalfWidth));
  for (std::int64_t m = firstSample; m <= sample_ + kHalfWidth; ++m) {
    const double hard = m >= sample_ ? 1.0 : 0.0;
    ring_[(m + kRingSize) % kRingSize] +=
        static_cast<float>(size * (smoothStepAt(static_cast<double>(m) - time) - hard));
  }
}

void ToneSynth::renderSample(int frequency, int sampleRate) {
  if (frequency > 0) {
    if (envelope_ == 0) phase_ = 0;  // a note out of silence starts on a rising edge
    toneHz_ = frequency;
  }
  const double target = frequency > 0 ? kVolume : 0.0;
  const double fade = kVolume / (kFadeSeconds * sampleRate);
  envelope_ =
      envelope_ < target ? std::min(target, envelope_ + fade) : std::max(target, envelope_ - fade);
  if (envelope_ > 0) {
    const double increment = static_cast<double>(toneHz_) / sampleRate;
    const double start = phase_, end = phase_ + increment;
    // Edges sit at every half period: falling at the odd halves, rising at the whole periods.
    for (int half = static_cast<int>(start * 2) + 1; half * 0.5 <= end; ++half) {
      const double after = std::min(1.0, (half * 0.5 - start) / increment);
      const double when = static_cast<double>(sample_ - 1) + after;
      addStep(when, (half % 2 == 1 ? -2.0 : 2.0) * envelope_);
    }
    phase_ = end - std::floor(end);
  }
  const double level = phase_ < 0.5 ? 1.0 : -1.0;
  ring_[sample_ % kRingSize] += static_cast<float>(envelope_ * level);
  ++sample_;
  // An edge reaches kHalfWidth samples ahead and comes out kHalfWidth behind: after a ring's
  // length of zero envelope nothing of the sound is left to give out.
  samplesSinceSound_ = envelope_ > 0 ? 0 : std::min(samplesSinceSound_ + 1, kRingSize);
  silentSamples_ = samplesSinceSound_ < kRingSize ? 0 : silentSamples_ + 1;
}

void ToneSynth::render(float* out, int count, int frequency, int sampleRate) {
  for (int i = 0; i < count; ++i) {
    renderSample(frequency, sampleRate);
    float& ready = ring_[(sample_ - 1 - kHalfWidth + kRingSize) % kRingSize];
    out[i] = ready;
    ready = 0;
  }
}

}  // namespace jorp
