// The queue's bookkeeping. A run is what the generator plays from a start until it falls silent;
// its entries keep their ticks counted from the run's start, and get their times on the platform
// clock when the run starts. Entries that have ended stay a little while for the renderer.
#include "presentation/sound_queue.h"

#include <chrono>

namespace jorp {
namespace {
// How long an ended entry is kept for a renderer that lags behind the clock.
constexpr Duration kKeepEnded = std::chrono::milliseconds(100);
}  // namespace

void SoundQueue::settle(Duration now) {
  if (running_ && tickAt(now) >= runTicks_) {
    running_ = false;
    runBegin_ = count_;
    runTicks_ = 0;
  }
  dropEnded(now, false);
}

void SoundQueue::dropEnded(Duration now, bool evenRecent) {
  while (count_ > 0) {
    const Slot& oldest = at(0);
    if (!oldest.scheduled || oldest.end > now) return;
    if (!evenRecent && now - oldest.end < kKeepEnded) return;
    first_ = (first_ + 1) % kSlots;
    --count_;
    if (runBegin_ > 0) --runBegin_;
  }
}

void SoundQueue::schedule(Slot& slot) const {
  slot.start = timeOf(slot.startTick);
  slot.end = timeOf(slot.endTick);
  slot.scheduled = true;
}

int SoundQueue::waitingLocked(Duration now) {
  settle(now);
  if (!running_) return count_ - runBegin_;
  const std::int64_t tick = tickAt(now);
  int waiting = 0;
  for (int i = count_ - 1; i >= runBegin_ && at(i).startTick > tick; --i) ++waiting;
  return waiting;
}

bool SoundQueue::full(Duration now) {
  std::lock_guard lock(mutex_);
  return waitingLocked(now) >= kCapacity;
}

int SoundQueue::waiting(Duration now) {
  std::lock_guard lock(mutex_);
  return waitingLocked(now);
}

bool SoundQueue::running(Duration now) {
  std::lock_guard lock(mutex_);
  settle(now);
  return running_;
}

void SoundQueue::add(const SoundEntry& entry, Duration now) {
  std::lock_guard lock(mutex_);
  settle(now);
  if (count_ == kSlots) dropEnded(now, true);
  if (count_ == kSlots) return;  // cannot happen while callers heed full()
  Slot& slot = at(count_++);
  slot.entry = entry;
  slot.startTick = runTicks_;
  runTicks_ += entry.ticks;
  slot.endTick = runTicks_;
  slot.scheduled = false;
  if (running_) schedule(slot);
}

void SoundQueue::start(Duration now) {
  std::lock_guard lock(mutex_);
  settle(now);
  if (running_ || count_ == runBegin_) return;
  epoch_ = now;
  running_ = true;
  for (int i = runBegin_; i < count_; ++i) schedule(at(i));
}

void SoundQueue::clear() {
  std::lock_guard lock(mutex_);
  first_ = count_ = runBegin_ = 0;
  runTicks_ = 0;
  running_ = false;
}

std::optional<Duration> SoundQueue::roomAt(Duration now) {
  std::lock_guard lock(mutex_);
  if (waitingLocked(now) < kCapacity || !running_) return std::nullopt;
  const std::int64_t tick = tickAt(now);
  for (int i = runBegin_; i < count_; ++i)
    if (at(i).startTick > tick) return timeOf(at(i).startTick);
  return std::nullopt;
}

std::optional<Duration> SoundQueue::notesPlayedAt(Duration now) {
  std::lock_guard lock(mutex_);
  settle(now);
  if (!running_) return std::nullopt;
  for (int i = count_ - 1; i >= runBegin_; --i) {
    if (!at(i).entry.counted) continue;
    const std::int64_t lastTicks = at(i).endTick - 1;
    if (tickAt(now) >= lastTicks) return std::nullopt;
    return timeOf(lastTicks);
  }
  return std::nullopt;
}

std::optional<Duration> SoundQueue::playedOutAt(Duration now) {
  std::lock_guard lock(mutex_);
  settle(now);
  if (!running_) return std::nullopt;
  return timeOf(runTicks_);
}

std::optional<int> SoundQueue::copyTones(Duration from, std::span<ScheduledTone> out) {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
  std::size_t copied = 0;
  for (int i = 0; i < count_ && copied < out.size(); ++i) {
    const Slot& slot = at(i);
    if (!slot.scheduled || slot.end <= from) continue;
    out[copied++] = {slot.start, slot.end, slot.entry.frequency};
  }
  return static_cast<int>(copied);
}

std::optional<bool> SoundQueue::soundsAfter(Duration from) {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
  for (int i = 0; i < count_; ++i) {
    const Slot& slot = at(i);
    if (slot.entry.frequency > 0 && (!slot.scheduled || slot.end > from)) return true;
  }
  return false;
}

}  // namespace jorp
