// Key texts as the key tests write them: a PC scan code (code 0 first) or one character code.
#pragma once

#include "platform/text.h"

namespace jorp {

inline Text scan(int code) {
  return scanKey(code);
}
inline Text character(int code) {
  return charKey(code);
}

}  // namespace jorp
