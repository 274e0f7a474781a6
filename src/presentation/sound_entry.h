// What the tone generator plays: one entry of the sound queue (a tone, a rest or the silent gap
// that articulation puts after a note) and the clock tick it is timed in. A tick is 2048 cycles
// of the PC timer's 1193182 Hz clock; conversions to time are exact integer arithmetic on
// nanoseconds, so that long pauses do not drift.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/duration.h"

namespace jorp {

struct SoundEntry {
  int frequency = 0;    // Hz; 0 is silence
  int ticks = 1;        // 1 to kMaxEntryTicks
  bool counted = true;  // notes and rests are; articulation gaps are not
  friend bool operator==(const SoundEntry&, const SoundEntry&) = default;
};

inline constexpr int kMaxEntryTicks = 65535;

// Durations are computed in units of nominally 1/400 s; a unit lasts 3/2 tick.
constexpr int unitsToTicks(int units) {
  return std::min(units + units / 2, kMaxEntryTicks);
}

namespace tick_clock {
inline constexpr std::int64_t kNanosecondsTimesCycles = 2048LL * 1'000'000'000LL;
inline constexpr std::int64_t kTimerHz = 1193182;
}  // namespace tick_clock

// The time at which tick `ticks` begins, counted from tick 0 (rounded up to whole nanoseconds, so
// that ticksAt() of it gives `ticks` back). Split in two so the products stay within 64 bits.
constexpr Duration timeOfTick(std::int64_t ticks) {
  using namespace tick_clock;
  const std::int64_t whole = ticks / kTimerHz, part = ticks % kTimerHz;
  return Duration{whole * kNanosecondsTimesCycles +
                  (part * kNanosecondsTimesCycles + kTimerHz - 1) / kTimerHz};
}

// The number of whole ticks that have passed after `elapsed`.
constexpr std::int64_t ticksAt(Duration elapsed) {
  using namespace tick_clock;
  const std::int64_t ns = std::max<std::int64_t>(elapsed.count(), 0);
  const std::int64_t whole = ns / kNanosecondsTimesCycles, part = ns % kNanosecondsTimesCycles;
  return whole * kTimerHz + part * kTimerHz / kNanosecondsTimesCycles;
}

}  // namespace jorp
