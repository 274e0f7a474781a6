// The sound queue in front of the tone generator, and the generator's clock. Once the generator
// has been started, each entry starts the tick the one before it ends, so the whole schedule
// follows from the moment it started. A run with tones may await the output: its clock then
// starts only when the output really plays (the renderer anchors it there), so that no note is
// cut by an output slow to start; until then the run stands at its start. An output that has not
// anchored it within kOutputStartLimit is given up: the run keeps the clock of its request and
// plays on silent. What is sounding, what still waits and when a wait ends are worked out from
// the platform clock, in whole ticks. The game's thread adds entries, moves the queue on to its
// present (advance) and asks; the questions change nothing. The audio thread copies the schedule
// to render it and anchors an awaiting run. Every operation holds the lock only for a pass over
// the few entries kept.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>

#include "presentation/sound_entry.h"

namespace jorp {

// An entry as the renderer sees it: when it sounds on the platform clock, and at what pitch.
struct ScheduledTone {
  Duration start;
  Duration end;
  int frequency;  // 0 is silence
};

class SoundQueue {
 public:
  // Entries that may wait besides the one sounding.
  static constexpr int kCapacity = 38;
  // Room for the waiting and sounding entries plus some that have just ended, which the renderer
  // may still be rendering.
  static constexpr int kSlots = 64;

  // Moves the queue on to `now`: a run whose time is over ends, entries that ended a while ago go,
  // an awaiting run's clock stands where its output is (or is given up after kOutputStartLimit).
  // The game's thread calls it before it asks, whenever its time has gone on; every change below
  // does it first.
  void advance(Duration now);

  // The questions of the game's thread, answered for `now` as advance(now) would leave the queue,
  // without changing it.

  // Whether kCapacity entries are waiting.
  bool full(Duration now) const;
  // Adds an entry behind the others; the queue must not be full. When the generator is idle the
  // entry waits for start().
  void add(const SoundEntry& entry, Duration now);
  // How long a run awaits its output.
  static constexpr Duration kOutputStartLimit = std::chrono::seconds(3);

  // Starts an idle generator on the waiting entries; a running one goes on as it is. With
  // `awaitOutput` the run's clock starts when the output anchors it.
  void start(Duration now, bool awaitOutput = false);
  // The entry added next has a pitch: a running run that has had none (rests only, so nothing
  // was heard and the output may have stopped) awaits its output from that entry on.
  void awaitOutputFromNext(Duration now);
  // Nothing will anchor the run: it keeps the clock it has (that of its request, without a
  // word from the output).
  void stopAwaitingOutput();
  // Stops the sound at once and forgets every entry.
  void clear();

  // The number of entries not yet taken by the generator.
  int waiting(Duration now) const;
  // Whether the generator is playing an entry.
  bool running(Duration now) const;

  // Each of these says when a wait of the game's thread can end: nothing when it can end now,
  // otherwise the time from which it can.
  // A full queue has room again: the generator takes the next entry.
  std::optional<Duration> roomAt(Duration now) const;
  // No note or rest waits and the one sounding has fewer than 2 ticks to go.
  std::optional<Duration> notesPlayedAt(Duration now) const;
  // Everything, articulation gaps included, has sounded.
  std::optional<Duration> playedOutAt(Duration now) const;

  // Audio thread: copies, in order, the started entries that end after `from`; returns how many
  // were copied, or nothing when the game's thread holds the queue (use the last copy then).
  std::optional<int> copyTones(Duration from, std::span<ScheduledTone> out);
  // Audio thread: whether the run awaits its output; nothing when the game's thread holds the
  // queue.
  std::optional<bool> awaitsOutput();
  // Audio thread: the output plays the awaiting run's start (or the entry it awaits from) at
  // `point` and has rendered `rendered` of it; `playing` fixes the run's clock there. Nothing when
  // the game's thread holds the queue (try again with the next block).
  bool anchor(Duration point, Duration rendered, bool playing);
  // Audio thread: whether an entry with a pitch is queued that ends after `from` (or has not been
  // started yet); nothing when the game's thread holds the queue.
  std::optional<bool> soundsAfter(Duration from);

 private:
  struct Slot {
    SoundEntry entry;
    std::int64_t startTick = 0;  // from the start of its run
    std::int64_t endTick = 0;
    bool scheduled = false;  // its run has started, so start and end are known
    Duration start{0};
    Duration end{0};
  };

  // Where an awaiting run stands with its output. While the run awaits (and runs):
  //  - its clock starts no earlier than the output plays the awaited entry: epoch_ >= point - from;
  //  - once moved on to a present, no more of it has passed than the output has rendered:
  //    epoch_ >= now - rendered - from, so the run stands while the output is late;
  //  - point only moves later, and never before the wait began: point >= since;
  //  - it is given up kOutputStartLimit after `since` (the game's time must go on), and its
  //    clock is then fixed at point - from.
  // A run that does not await keeps its epoch until it ends.
  struct OutputAnchor {
    bool awaiting = false;
    Duration since{0};     // when the run began to await
    Duration from{0};      // the awaited entry's start, from the run's start
    Duration point{0};     // when the output plays the awaited entry (the request's time until
                           // the output says)
    Duration rendered{0};  // how much of the run from there the output has rendered

    bool expiredAt(Duration now) const { return now - since >= kOutputStartLimit; }
    // The run's epoch at `now` while it stands waiting for the output.
    Duration standingEpoch(Duration now) const { return std::max(point, now - rendered) - from; }
    Duration givenUpEpoch() const { return point - from; }
  };

  // The current run as advance(now) would leave it.
  struct RunState {
    bool running;
    bool awaiting;
    Duration epoch;
    int begin;
  };

  Slot& at(int index) { return slots_[(first_ + index) % kSlots]; }
  const Slot& at(int index) const { return slots_[(first_ + index) % kSlots]; }
  RunState runAt(Duration now) const;
  void advanceLocked(Duration now);
  void dropEnded(Duration now, bool evenRecent);
  void schedule(Slot& slot) const;
  void setEpoch(Duration epoch);
  static std::int64_t tickAt(const RunState& run, Duration now) { return ticksAt(now - run.epoch); }
  static Duration timeOf(const RunState& run, std::int64_t tick) {
    return run.epoch + timeOfTick(tick);
  }
  int waitingIn(const RunState& run, Duration now) const;
  std::optional<Duration> byLimit(const RunState& run, std::optional<Duration> deadline) const;
  void giveUpAwaiting();
  void checkInvariants() const;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The web build without threads (its audio is rendered on the page's) needs no lock, and
  // std::mutex would bring its error reporting, and with it the printf family, into the
  // program.
  struct NoLock {
    void lock() {}
    void unlock() {}
    bool try_lock() { return true; }
  };
  mutable NoLock mutex_;
#else
  mutable std::mutex mutex_;
#endif
  std::array<Slot, kSlots> slots_{};
  int first_ = 0;  // the oldest slot kept
  int count_ = 0;
  int runBegin_ = 0;           // index of the first slot of the current run
  std::int64_t runTicks_ = 0;  // the current run's length so far
  bool running_ = false;
  bool runHasTone_ = false;
  Duration epoch_{0};  // when tick 0 of the current run began
  OutputAnchor anchor_;
};

}  // namespace jorp
