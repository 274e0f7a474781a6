// The wait's loop, once for every real platform.
#include "platform/key_wait.h"

#include <algorithm>

namespace jorp {

void waitForKey(const KeyBuffer& keys, Duration deadline, const KeyWaitSteps& steps) {
  const std::size_t waiting = keys.size();
  steps.service();
  while (keys.size() == waiting) {
    const Duration left = deadline - steps.now();
    if (left <= Duration::zero()) return;
    steps.sleep(deadline == kForever ? kForever : std::min<Duration>(left, kLongestSleep));
  }
}

}  // namespace jorp
