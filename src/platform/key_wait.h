// The wait of a real platform: sleeping in its event wait, slice after slice, until a key comes
// or the deadline does. Keys already in the buffer when the wait begins do not end it, so a pause
// is not cut short by type-ahead.
#pragma once

#include <chrono>
#include <functional>

#include "platform/key_buffer.h"
#include "platform/platform.h"

namespace jorp {

// The longest slice a wait sleeps at once (the platforms' event waits take 32-bit milliseconds).
inline constexpr Duration kLongestSleep = std::chrono::hours(1);

// What a platform's wait is made of. `service` runs once at the start (audio, waiting events);
// `sleep(slice)` sleeps in the event wait for at most `slice` (kForever: until an event), and
// handles what came. Either may throw ProgramEnd.
struct KeyWaitSteps {
  std::function<Duration()> now;
  std::function<void()> service;
  std::function<void(Duration slice)> sleep;
};

// Waits until a key is added to `keys` after the wait began, or until `deadline`.
void waitForKey(const KeyBuffer& keys, Duration deadline, const KeyWaitSteps& steps);

}  // namespace jorp
