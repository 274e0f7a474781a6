// From the browser's key events to the game's key texts. A key event gives its character, or the
// name of a key without one, and the key's place on the keyboard; characters become code page 437
// codes, keys without a character code 0 plus the PC scan code, as the PC's keyboard gives them.
// The page's script has already taken out what belongs to the page (the full-screen keys, dead
// keys, text composition) and told AltGr, which types characters, apart from the left Alt.
// A pure function of the event's data.
#pragma once

#include <optional>
#include <string_view>

#include "platform/text.h"

namespace jorp {

struct WebKeyEvent {
  char32_t character = 0;  // the character the key types, or 0
  std::string_view name;   // without a character: the key's name ("ArrowUp", "F1", "Enter")
  std::string_view code;   // the key's place, whatever the layout ("KeyQ", "Digit1", "Pause")
  bool shift = false;
  bool ctrl = false;
  bool alt = false;  // the left Alt only
};

// The key text the event gives the game, if any.
std::optional<Text> webKeyText(const WebKeyEvent& event);

}  // namespace jorp
