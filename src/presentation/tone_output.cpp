// Rendering device blocks from the schedule. A block continues the clock stretch of the block
// before; its length is the block's nominal duration plus a quarter of how far the renderer has
// drifted from the clock, so timing errors of the device decay instead of adding up. A renderer
// far off (the first block, a stalled device, a device stopped while quiet) starts again at the
// present, or where the first note began if it began only a moment ago.
#include "presentation/tone_output.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace jorp {
namespace {
constexpr Duration kResynchronise = std::chrono::milliseconds(100);
// How long the output must have been silent before it counts as quiet: longer than a device
// keeps in its buffers, so stopping it cuts off nothing but silence.
constexpr Duration kQuietAfter = std::chrono::milliseconds(100);
}  // namespace

void ToneOutput::deviceStarting(int sampleRate, Duration warmUp) {
  sampleRate_.store(sampleRate);
  warmUpSamples_.store(sampleRate * std::max(warmUp, Duration{0}) / std::chrono::seconds(1));
  failed_.store(false);
  deviceRestarted_.store(true);
}

void ToneOutput::noDevice() {
  failed_.store(true);
  queue_.stopAwaitingOutput();
}

// A block is rendered in one of three ways: from an awaiting run, sample after sample from its
// start (renderAnchored); continuing the stretch of the block before (renderFollowing); or, for
// a renderer far off, from the present again (renderFollowing's restart).
void ToneOutput::render(float* samples, int count) {
  const int sampleRate = sampleRate_.load();
  if (sampleRate <= 0 || count <= 0) {
    std::fill_n(samples, std::max(count, 0), 0.0f);
    return;
  }
  const Duration now = platform_.now();
  if (deviceRestarted_.exchange(false)) clock_.restartDevice(now, warmUpSamples_.load());
  clock_.follow(now, sampleRate);
  const bool followed = clock_.hasRun();
  const bool anchored = renderAnchored(samples, count, now, sampleRate);
  clock_.rendered(count);
  if (!anchored) {
    if (followed) clock_.keepFoundLead();
    renderFollowing(samples, count, now, sampleRate);
  }
}

void ToneOutput::renderFollowing(float* samples, int count, Duration now, int sampleRate) {
  const Duration block = samplesTime(count, sampleRate);
  const Duration behind = now + clock_.lead() - clock_.renderedTo();
  const bool restart = !clock_.started() || behind > kResynchronise || behind < -kResynchronise;
  const Duration copyFrom = restart ? now - kResynchronise : clock_.renderedTo();
  if (const std::optional<int> copied = queue_.copyTones(copyFrom, tones_)) toneCount_ = *copied;
  Duration span = std::clamp(block + behind / 4, block / 2, block * 3 / 2);
  if (restart) {
    clock_.restartRenderer(restartPoint(now));
    span = block;
  }
  const Duration from = clock_.renderedTo();
  renderTones(samples, count, from, span, sampleRate);
  clock_.renderedUpTo(from + span);
}

// Renders the block from the awaiting run, sample after sample from its start, with the run's
// clock anchored where the device plays that start; false when no run awaits the output.
bool ToneOutput::renderAnchored(float* samples, int count, Duration now, int sampleRate) {
  const std::optional<bool> awaits = queue_.awaitsOutput();
  if (awaits.has_value() && !*awaits) clock_.forgetRun();
  if (!awaits.value_or(clock_.hasRun())) return false;
  // A device that is only starting may lose its first moment (a browser's fresh output does):
  // the run begins after that, in whole blocks, after silence.
  clock_.beginRun(count);
  const Duration start = clock_.runPoint(sampleRate);
  const Duration rendered = clock_.runRendered(sampleRate);
  queue_.anchor(start, std::max(rendered, Duration{0}), clock_.steady(sampleRate));
  const Duration from = start + rendered;
  if (const std::optional<int> copied = queue_.copyTones(from - kResynchronise, tones_))
    toneCount_ = *copied;
  const Duration block = samplesTime(count, sampleRate);
  renderTones(samples, count, from, block, sampleRate);
  // How far ahead of its blocks' times the device plays them, for the renderer afterwards.
  clock_.anchoredBlock(from - now, from + block);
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
  const std::optional<bool> sounds = queue_.soundsAfter(clock_.renderedTo());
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
