// Rendering device blocks from the schedule. A block continues the clock stretch of the block
// before; its length is the block's nominal duration plus a quarter of how far the renderer has
// drifted from the clock, so timing errors of the device decay instead of adding up. A renderer
// far off (the first block, a stalled device, a device stopped while quiet) starts again at the
// present, or where the first note began if it began only a moment ago.
#include "presentation/tone_output.h"

#include <algorithm>
#include <chrono>

namespace jorp {
namespace {
constexpr Duration kResynchronise = std::chrono::milliseconds(100);
// A device's blocks may come this much later than its pace without counting as a stall.
constexpr Duration kJitter = std::chrono::milliseconds(3);
// How long a device must have asked steadily before an awaiting run's clock is fixed.
constexpr Duration kSteady = std::chrono::milliseconds(100);
// How long the output must have been silent before it counts as quiet: longer than a device
// keeps in its buffers, so stopping it cuts off nothing but silence.
constexpr Duration kQuietAfter = std::chrono::milliseconds(100);
}  // namespace

void ToneOutput::deviceStarting(int sampleRate) {
  sampleRate_.store(sampleRate);
  failed_.store(false);
  deviceRestarted_.store(true);
}

void ToneOutput::noDevice() {
  failed_.store(true);
  queue_.stopAwaitingOutput();
}

void ToneOutput::render(float* samples, int count) {
  const int sampleRate = sampleRate_.load();
  if (sampleRate <= 0 || count <= 0) {
    std::fill_n(samples, std::max(count, 0), 0.0f);
    return;
  }
  const Duration now = platform_.now();
  followDevice(now, sampleRate);
  const bool followed = runFrom_.has_value();
  const bool awaiting = renderAwaitingRun(samples, count, now, sampleRate);
  deviceSamples_ += count;
  if (awaiting) return;
  if (followed)
    deviceLead_ = std::max(leadCount_ > 0 ? leadSum_ / leadCount_ : Duration{0}, Duration{0});
  const Duration block = samplesTime(count, sampleRate);
  const Duration behind = now + deviceLead_ - renderedTo_;
  const bool restart = !started_ || behind > kResynchronise || behind < -kResynchronise;
  const Duration copyFrom = restart ? now - kResynchronise : renderedTo_;
  if (const std::optional<int> copied = queue_.copyTones(copyFrom, tones_)) toneCount_ = *copied;
  Duration span = std::clamp(block + behind / 4, block / 2, block * 3 / 2);
  if (restart) {
    started_ = true;
    deviceLead_ = Duration{0};
    renderedTo_ = restartPoint(now);
    span = block;
  }
  const Duration from = renderedTo_;
  renderTones(samples, count, from, span, sampleRate);
  renderedTo_ = from + span;
}

// Each block is asked for no later than it plays: the device plays its first sample at the
// latest of the blocks' times less the samples before them.
void ToneOutput::followDevice(Duration now, int sampleRate) {
  if (deviceRestarted_.exchange(false)) {
    deviceSamples_ = deviceSteadyFrom_ = 0;
    deviceEpoch_ = now;
    runFrom_.reset();
  }
  const Duration epoch = now - samplesTime(deviceSamples_, sampleRate);
  if (epoch > deviceEpoch_ + kJitter) {
    deviceSteadyFrom_ = deviceSamples_;
    leadSum_ = Duration{0};
    leadCount_ = 0;
  }
  deviceEpoch_ = std::max(deviceEpoch_, epoch);
}

// Renders the block from the awaiting run, sample after sample from its start, with the run's
// clock anchored where the device plays that start; false when no run awaits the output.
bool ToneOutput::renderAwaitingRun(float* samples, int count, Duration now, int sampleRate) {
  const std::optional<bool> awaits = queue_.awaitsOutput();
  if (awaits.has_value() && !*awaits) runFrom_.reset();
  if (!awaits.value_or(runFrom_.has_value())) return false;
  const bool steady = samplesTime(deviceSamples_ - deviceSteadyFrom_, sampleRate) >= kSteady;
  // A device that is only starting may drop a moment of its first blocks (a browser's audio
  // does): the run begins a little later in its samples, after silence.
  if (!runFrom_) {
    const std::int64_t preRoll = steady ? 0 : sampleRate * kPreRoll / std::chrono::seconds(1);
    runFrom_ = deviceSamples_ + (preRoll + count - 1) / count * count;  // whole blocks
  }
  const Duration epoch = deviceEpoch_ + samplesTime(*runFrom_, sampleRate);
  const Duration rendered = samplesTime(deviceSamples_ - *runFrom_, sampleRate);
  queue_.anchor(epoch, std::max(rendered, Duration{0}), steady);
  const Duration from = epoch + rendered;
  // How far ahead of its blocks' times the device plays them, for the renderer afterwards.
  leadSum_ += from - now;
  ++leadCount_;
  if (const std::optional<int> copied = queue_.copyTones(from - kResynchronise, tones_))
    toneCount_ = *copied;
  const Duration block = samplesTime(count, sampleRate);
  renderTones(samples, count, from, block, sampleRate);
  started_ = true;
  renderedTo_ = from + block;
  return true;
}

// From silence the renderer may start anywhere without a click: at the start of a note that is
// already due (the device came back a moment after it was queued), so that none of it is lost.
Duration ToneOutput::restartPoint(Duration now) const {
  if (!synth_.silent()) return now;
  for (int i = 0; i < toneCount_; ++i) {
    const ScheduledTone& tone = tones_[i];
    if (tone.start > now) break;
    if (tone.frequency > 0 && tone.start >= now - kResynchronise) return tone.start;
  }
  return now;
}

bool ToneOutput::quiet() {
  const int sampleRate = sampleRate_.load();
  if (sampleRate <= 0) return false;
  const auto quietSamples = sampleRate * kQuietAfter / std::chrono::seconds(1);
  if (synth_.silentSamples() < quietSamples) return false;
  const std::optional<bool> sounds = queue_.soundsAfter(renderedTo_);
  return sounds.has_value() && !*sounds;
}

// Splits the block where the sounding tone changes; sample i stands for from + span * i / count.
void ToneOutput::renderTones(float* samples, int count, Duration from, Duration span,
                             int sampleRate) {
  const std::int64_t spanNs = std::max<std::int64_t>(span.count(), 1);
  int tone = 0;
  int i = 0;
  while (i < count) {
    const Duration time = from + Duration{spanNs * i / count};
    while (tone < toneCount_ && tones_[tone].end <= time) ++tone;
    const bool inTone = tone < toneCount_ && tones_[tone].start <= time;
    const int frequency = inTone ? tones_[tone].frequency : 0;
    int next = count;
    if (tone < toneCount_) {
      const std::int64_t change = ((inTone ? tones_[tone].end : tones_[tone].start) - from).count();
      if (change < spanNs) next = static_cast<int>((change * count + spanNs - 1) / spanNs);
    }
    next = std::clamp(next, i + 1, count);
    synth_.render(samples + i, next - i, frequency, sampleRate);
    i = next;
  }
}

}  // namespace jorp
