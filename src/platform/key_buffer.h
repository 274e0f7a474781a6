// The type-ahead buffer of a real platform's keyboard: key texts in the order they were pressed,
// for the game to take one by one. It is bounded (64 keys, the PC's BIOS kept 15), and a key that
// comes while it is full is dropped, so a flood of keys never holds the game. A key's repeats
// (a held key) go in only while nothing else waits: the game gets a repeat whenever it asks for
// a key (a held Backspace or arrow still repeats in the name entry), but a key held while the game
// is busy queues no more than one, so the next deliberate key is never stuck behind hundreds.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/text.h"

namespace jorp {

enum class KeyPress {
  first,   // a key going down
  repeat,  // the system's auto-repeat of a key held down
};

class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 64;

  // Puts the key in unless the rules above drop it; whether it went in.
  bool add(Text key, KeyPress press);
  // The oldest key, removed from the buffer; nullopt when none waits.
  std::optional<Text> take();

  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }

 private:
  std::deque<Text> keys_;
};

}  // namespace jorp
