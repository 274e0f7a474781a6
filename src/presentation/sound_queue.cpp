// The queue's bookkeeping. A run is what the generator plays from a start until it falls silent;
// its entries keep their ticks counted from the run's start, and get their times on the platform
// clock when the run starts. Entries that have ended stay a little while for the renderer.
#include "presentation/sound_queue.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace jorp {
namespace {
// How long an ended entry is kept for a renderer that lags behind the clock.
constexpr Duration kKeepEnded = std::chrono::milliseconds(100);
}  // namespace

SoundQueue::RunState SoundQueue::runAt(Duration now) const {
  RunState run{running_, running_ && anchor_.awaiting, epoch_, runBegin_};
  if (run.awaiting) {
    if (anchor_.expiredAt(now)) {
      run.awaiting = false;
      run.epoch = anchor_.givenUpEpoch();
    } else {
      run.epoch = anchor_.standingEpoch(now);
    }
  }
  if (run.running && tickAt(run, now) >= runTicks_) {
    run.running = false;
    run.begin = count_;
  }
  return run;
}

void SoundQueue::advance(Duration now) {
  std::lock_guard lock(mutex_);
  advanceLocked(now);
}

void SoundQueue::advanceLocked(Duration now) {
  const RunState run = runAt(now);
  if (running_ && anchor_.awaiting && !run.awaiting)
    giveUpAwaiting();
  else
    setEpoch(run.epoch);
  if (running_ && !run.running) {
    running_ = false;
    runHasTone_ = false;
    runBegin_ = count_;
    runTicks_ = 0;
  }
  dropEnded(now, false);
  checkInvariants();
  assert(!running_ || !anchor_.awaiting || epoch_ >= now - anchor_.rendered - anchor_.from);
}

void SoundQueue::checkInvariants() const {
  if (!running_ || !anchor_.awaiting) return;
  assert(epoch_ >= anchor_.point - anchor_.from);
  assert(anchor_.point >= anchor_.since);
  assert(anchor_.rendered >= Duration{0});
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
  slot.start = epoch_ + timeOfTick(slot.startTick);
  slot.end = epoch_ + timeOfTick(slot.endTick);
  slot.scheduled = true;
}

// No output (or one that never played steadily): the run keeps the clock of its request, or of
// where the output last put it.
void SoundQueue::giveUpAwaiting() {
  setEpoch(anchor_.givenUpEpoch());
  anchor_.awaiting = false;
}

// While the run awaits its output, a wait ends at the latest when the output is given up.
std::optional<Duration> SoundQueue::byLimit(const RunState& run,
                                            std::optional<Duration> deadline) const {
  if (!deadline || !run.awaiting) return deadline;
  return std::min(*deadline, anchor_.since + kOutputStartLimit);
}

// Moves the current run's clock (only while it awaits its output); its entries move with it.
void SoundQueue::setEpoch(Duration epoch) {
  if (epoch == epoch_) return;
  assert(anchor_.awaiting);
  epoch_ = epoch;
  for (int i = runBegin_; i < count_; ++i) schedule(at(i));
}

int SoundQueue::waitingIn(const RunState& run, Duration now) const {
  if (!run.running) return count_ - run.begin;
  const std::int64_t tick = tickAt(run, now);
  int waiting = 0;
  for (int i = count_ - 1; i >= run.begin && at(i).startTick > tick; --i) ++waiting;
  return waiting;
}

bool SoundQueue::full(Duration now) const {
  std::lock_guard lock(mutex_);
  return waitingIn(runAt(now), now) >= kCapacity;
}

int SoundQueue::waiting(Duration now) const {
  std::lock_guard lock(mutex_);
  return waitingIn(runAt(now), now);
}

bool SoundQueue::running(Duration now) const {
  std::lock_guard lock(mutex_);
  return runAt(now).running;
}

void SoundQueue::add(const SoundEntry& entry, Duration now) {
  std::lock_guard lock(mutex_);
  advanceLocked(now);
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
  advanceLocked(now);
  if (running_ || count_ == runBegin_) return;
  epoch_ = now;
  running_ = true;
  anchor_ = {.awaiting = awaitOutput, .since = now, .from = {}, .point = now, .rendered = {}};
  for (int i = runBegin_; i < count_; ++i) schedule(at(i));
  checkInvariants();
}

void SoundQueue::clear() {
  std::lock_guard lock(mutex_);
  first_ = count_ = runBegin_ = 0;
  runTicks_ = 0;
  running_ = false;
  anchor_.awaiting = runHasTone_ = false;
}

void SoundQueue::awaitOutputFromNext(Duration now) {
  std::lock_guard lock(mutex_);
  advanceLocked(now);
  if (!running_ || anchor_.awaiting || runHasTone_) return;
  const Duration from = timeOfTick(runTicks_);
  anchor_ = {.awaiting = true, .since = now, .from = from, .point = epoch_ + from, .rendered = {}};
  checkInvariants();
}

void SoundQueue::stopAwaitingOutput() {
  std::lock_guard lock(mutex_);
  if (anchor_.awaiting) giveUpAwaiting();
}

std::optional<bool> SoundQueue::awaitsOutput() {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
  return running_ && anchor_.awaiting;
}

bool SoundQueue::anchor(Duration point, Duration rendered, bool playing) {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || !running_ || !anchor_.awaiting) return false;
  if (anchor_.expiredAt(point)) {
    giveUpAwaiting();  // too late: the game's time has gone on without the output
    return false;
  }
  anchor_.point = std::max(anchor_.point, point);
  anchor_.rendered = rendered;
  setEpoch(anchor_.givenUpEpoch());
  checkInvariants();
  if (playing) anchor_.awaiting = false;
  return true;
}

std::optional<Duration> SoundQueue::roomAt(Duration now) const {
  std::lock_guard lock(mutex_);
  const RunState run = runAt(now);
  if (waitingIn(run, now) < kCapacity || !run.running) return std::nullopt;
  const std::int64_t tick = tickAt(run, now);
  for (int i = run.begin; i < count_; ++i)
    if (at(i).startTick > tick) return byLimit(run, timeOf(run, at(i).startTick));
  return std::nullopt;
}

std::optional<Duration> SoundQueue::notesPlayedAt(Duration now) const {
  std::lock_guard lock(mutex_);
  const RunState run = runAt(now);
  if (!run.running) return std::nullopt;
  for (int i = count_ - 1; i >= run.begin; --i) {
    if (!at(i).entry.counted) continue;
    const std::int64_t lastTicks = at(i).endTick - 1;
    if (tickAt(run, now) >= lastTicks) return std::nullopt;
    return byLimit(run, timeOf(run, lastTicks));
  }
  return std::nullopt;
}

std::optional<Duration> SoundQueue::playedOutAt(Duration now) const {
  std::lock_guard lock(mutex_);
  const RunState run = runAt(now);
  if (!run.running) return std::nullopt;
  return byLimit(run, timeOf(run, runTicks_));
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
