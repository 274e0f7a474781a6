// The PC keyboard's codes, for every platform: which key text a key press gives the game. A
// platform names its own keys (a keycode, a browser's key name) as the PC keys below and says
// where the key sits; this table holds the codes: control characters for Enter, Escape,
// Backspace, Tab and Ctrl with a letter, code 0 plus the scan code for the keys without a
// character (with the PC's own codes for their Shift, Ctrl and Alt combinations), and code page
// 437 for typed characters.
#pragma once

#include <optional>

#include "platform/text.h"

namespace jorp {

// The keys without a character of their own, by their PC names; `other` is every other key.
enum class PcKey {
  other,
  enter,
  escape,
  backspace,
  tab,
  home,
  up,
  pageUp,
  left,
  right,
  end,
  down,
  pageDown,
  insert,
  del,
  pause,
  scrollLock,
  f1,  // f1 .. f12 in order
  f12 = f1 + 11,
};

// The n-th function key, 1 to 12.
constexpr PcKey functionKey(int number) {
  return static_cast<PcKey>(static_cast<int>(PcKey::f1) + number - 1);
}

struct PcKeyPress {
  PcKey key = PcKey::other;
  // The letter the layout gives the key, if it has one ('a' or 'A'; anything else is no letter).
  char32_t character = 0;
  // The key's place, as the character the US layout has there: 'a' .. 'z', '0' .. '9', '-' or
  // '='; 0 for the other places.
  char place = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;  // the left Alt: the right one is AltGr on many layouts and types characters
};

// The key text the press gives the game, if it is one of the PC's keys without a character or
// a combination with Ctrl or Alt. F11 gives none: on every platform it toggles full screen.
std::optional<Text> pcKeyText(const PcKeyPress& press);

// The key text of a typed character: its code page 437 code, if the code page has it and it is
// no control code.
std::optional<Text> typedKeyText(char32_t character);

}  // namespace jorp
