// Where a platform keeps a game between its runs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace jorp {

// Where a platform keeps a game between its runs (the page: the browser's storage): the bytes of
// the game's key record, stored whole or not at all, and handed back at the next start.
class GameStore {
 public:
  virtual ~GameStore() = default;
  // The bytes kept, or none.
  virtual std::vector<std::uint8_t> load() = 0;
  // Replaces what is kept; empty bytes forget it. A store that cannot keep them (storage refused
  // or full) keeps nothing new and says nothing: the game plays on.
  virtual void keep(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace jorp
