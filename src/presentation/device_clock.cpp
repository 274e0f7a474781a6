// Following a device's clock from when it asks for its blocks, and the renderer's place on it.
#include "presentation/device_clock.h"

#include <algorithm>
#include <cassert>

namespace jorp {

void DeviceClock::restartDevice(Duration now, std::int64_t warmUpSamples) {
  samples_ = steadyFrom_ = 0;
  warmUp_ = std::max<std::int64_t>(warmUpSamples, 0);
  epoch_ = epochAtRestart_ = now;
  runFrom_.reset();
  checkInvariants();
}

void DeviceClock::follow(Duration now, int sampleRate) {
  [[maybe_unused]] const Duration before = epoch_;
  // The moment sample 0 would have played if this block started now: 48000 samples at 48000 Hz,
  // asked for at 10.5 s, give 9.5 s. An earlier result leaves epoch_ alone; one later by more than
  // kJitter also starts the steady stretch and the lead's average afresh.
  const Duration blockEpoch = now - samplesTime(samples_, sampleRate);
  if (blockEpoch > epoch_ + kJitter) {
    steadyFrom_ = samples_;
    leadSum_ = Duration{0};
    leadCount_ = 0;
  }
  epoch_ = std::max(epoch_, blockEpoch);
  assert(epoch_ >= before);
  checkInvariants();
}

void DeviceClock::rendered(int count) {
  samples_ += std::max(count, 0);
  checkInvariants();
}

bool DeviceClock::steady(int sampleRate) const {
  return samplesTime(samples_ - steadyFrom_, sampleRate) >= kSteady;
}

void DeviceClock::beginRun(int count) {
  // Later calls keep the first run's start until restartDevice clears it.
  if (runFrom_) return;
  const std::int64_t block = std::max(count, 1);
  const std::int64_t wait = std::max<std::int64_t>(warmUp_ - samples_, 0);
  // With 2000 warm-up samples left and blocks of 1024, the run starts 2048 samples on, so it
  // begins on a block's edge and never inside the warm-up.
  runFrom_ = samples_ + (wait + block - 1) / block * block;  // whole blocks
  checkInvariants();
}

Duration DeviceClock::runPoint(int sampleRate) const {
  assert(runFrom_);
  return epoch_ + samplesTime(*runFrom_, sampleRate);
}

Duration DeviceClock::runRendered(int sampleRate) const {
  assert(runFrom_);
  return samplesTime(samples_ - *runFrom_, sampleRate);
}

void DeviceClock::anchoredBlock(Duration lead, Duration to) {
  leadSum_ += lead;
  ++leadCount_;
  started_ = true;
  renderedTo_ = to;
  checkInvariants();
}

void DeviceClock::keepFoundLead() {
  // The mean of the leads since the last jump; with none counted, or a negative mean, the lead is
  // zero.
  lead_ = std::max(leadCount_ > 0 ? leadSum_ / leadCount_ : Duration{0}, Duration{0});
  checkInvariants();
}

void DeviceClock::restartRenderer(Duration from) {
  started_ = true;
  lead_ = Duration{0};
  renderedTo_ = from;
  checkInvariants();
}

void DeviceClock::renderedUpTo(Duration to) {
  // Needs an earlier anchoredBlock or restartRenderer, which set started_.
  assert(started_);
  renderedTo_ = to;
  checkInvariants();
}

void DeviceClock::checkInvariants() const {
  assert(samples_ >= 0);
  assert(epoch_ >= epochAtRestart_);
  assert(steadyFrom_ >= 0 && steadyFrom_ <= samples_);
  assert(!runFrom_ || *runFrom_ >= warmUp_);
  assert(leadCount_ >= 0);
  assert(leadCount_ > 0 || leadSum_ == Duration{0});
  assert(lead_ >= Duration{0});
}

}  // namespace jorp
