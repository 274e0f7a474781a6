// The bytes the program has allocated and not freed yet, for tests that check memory stays flat;
// under the address sanitizer its own allocator is asked.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count (its allocator keeps no malloc statistics).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace jorp::test {

inline std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace jorp::test
