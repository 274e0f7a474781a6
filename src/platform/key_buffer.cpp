// The buffer's two rules: a repeat only into an empty buffer, nothing into a full one.
#include "platform/key_buffer.h"

#include <utility>

namespace jorp {

bool KeyBuffer::add(Text key, KeyPress press) {
  if (keys_.size() >= kCapacity) return false;
  if (press == KeyPress::repeat && !keys_.empty()) return false;
  keys_.push_back(std::move(key));
  return true;
}

std::optional<Text> KeyBuffer::take() {
  if (keys_.empty()) return std::nullopt;
  Text key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace jorp
