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
  if (running_ && awaiting_) {
    if (now - awaitSince_ >= kOutputStartLimit)
      giveUpAwaiting();
    else
      setEpoch(std::max(anchor_, now - anchorRendered_) - awaitFrom_);
  }
  if (running_ && tickAt(now) >= runTicks_) {
    running_ = false;
    runHasTone_ = false;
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

// No output (or one that never played steadily): the run keeps the clock of its request, or of
// where the output last put it.
void SoundQueue::giveUpAwaiting() {
  awaiting_ = false;
  setEpoch(anchor_ - awaitFrom_);
}

// While the run awaits its output, a wait ends at the latest when the output is given up.
std::optional<Duration> SoundQueue::byLimit(std::optional<Duration> deadline) const {
  if (!deadline || !awaiting_) return deadline;
  return std::min(*deadline, awaitSince_ + kOutputStartLimit);
}

// Moves the current run's clock (while it awaits its output); its entries move with it.
void SoundQueue::setEpoch(Duration epoch) {
  if (epoch == epoch_) return;
  epoch_ = epoch;
  for (int i = runBegin_; i < count_; ++i) schedule(at(i));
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
  if (entry.frequency > 0) runHasTone_ = true;
  if (running_) schedule(slot);
}

void SoundQueue::start(Duration now, bool awaitOutput) {
  std::lock_guard lock(mutex_);
  settle(now);
  if (running_ || count_ == runBegin_) return;
  epoch_ = now;
  running_ = true;
  awaiting_ = awaitOutput;
  awaitSince_ = anchor_ = now;
  awaitFrom_ = anchorRendered_ = Duration{0};
  for (int i = runBegin_; i < count_; ++i) schedule(at(i));
}

void SoundQueue::clear() {
  std::lock_guard lock(mutex_);
  first_ = count_ = runBegin_ = 0;
  runTicks_ = 0;
  running_ = false;
  awaiting_ = runHasTone_ = false;
}

void SoundQueue::awaitOutputFromNext(Duration now) {
  std::lock_guard lock(mutex_);
  settle(now);
  if (!running_ || awaiting_ || runHasTone_) return;
  awaiting_ = true;
  awaitSince_ = now;
  awaitFrom_ = timeOfTick(runTicks_);
  anchor_ = epoch_ + awaitFrom_;
  anchorRendered_ = Duration{0};
}

void SoundQueue::stopAwaitingOutput() {
  std::lock_guard lock(mutex_);
  if (awaiting_) giveUpAwaiting();
}

std::optional<bool> SoundQueue::awaitsOutput() {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
  return running_ && awaiting_;
}

bool SoundQueue::anchor(Duration point, Duration rendered, bool playing) {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || !running_ || !awaiting_) return false;
  if (point - awaitSince_ >= kOutputStartLimit) {
    giveUpAwaiting();  // too late: the game's time has gone on without the output
    return false;
  }
  anchor_ = std::max(anchor_, point);
  anchorRendered_ = rendered;
  setEpoch(anchor_ - awaitFrom_);
  if (playing) awaiting_ = false;
  return true;
}

std::optional<Duration> SoundQueue::roomAt(Duration now) {
  std::lock_guard lock(mutex_);
  if (waitingLocked(now) < kCapacity || !running_) return std::nullopt;
  const std::int64_t tick = tickAt(now);
  for (int i = runBegin_; i < count_; ++i)
    if (at(i).startTick > tick) return byLimit(timeOf(at(i).startTick));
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
    return byLimit(timeOf(lastTicks));
  }
  return std::nullopt;
}

std::optional<Duration> SoundQueue::playedOutAt(Duration now) {
  std::lock_guard lock(mutex_);
  settle(now);
  if (!running_) return std::nullopt;
  return byLimit(timeOf(runTicks_));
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
