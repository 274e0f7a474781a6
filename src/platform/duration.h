// The platform's time: durations since its start, "never", and sums that stop at the ends of time.
#pragma once

#include <chrono>
#include <cstdint>

namespace jorp {

// Time since the platform started; a virtual clock on the headless platform.
using Duration = std::chrono::nanoseconds;

inline constexpr Duration kForever = Duration::max();

// Sums and differences of times that stop at the ends of time rather than overflow: a time
// that far off means "never", as kForever does.
constexpr Duration addSaturated(Duration a, Duration b) {
  Duration::rep sum = 0;
  if (__builtin_add_overflow(a.count(), b.count(), &sum))
    return b.count() > 0 ? kForever : Duration::min();
  return Duration{sum};
}
constexpr Duration subtractSaturated(Duration a, Duration b) {
  Duration::rep difference = 0;
  if (__builtin_sub_overflow(a.count(), b.count(), &difference))
    return b.count() < 0 ? kForever : Duration::min();
  return Duration{difference};
}

// How long so many samples last at the sample rate.
constexpr Duration samplesTime(std::int64_t samples, int sampleRate) {
  return Duration{samples * 1'000'000'000 / sampleRate};
}

}  // namespace jorp
