// From SDL's key events to the game's key texts. Characters come from text input (so keyboard
// layouts, Shift, Caps Lock and dead keys work) and become code page 437 codes; keys without a
// character come from key-down events and become code 0 plus the PC scan code, as the PC's
// keyboard gives them. Pure functions of the event data, so the whole table is testable without
// a window.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <string_view>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/text.h"

namespace jorp {

enum class KeyAction {
  none,              // not a key of its own: its character, if any, arrives as text input
  key,               // a key text for the game
  toggleFullScreen,  // Alt+Enter or F11: the window's business, never the game's
};

struct KeyDown {
  KeyAction action = KeyAction::none;
  Text text;
};

// What a key-down event means. Alt with a letter or digit is the left Alt only: the right one
// is AltGr on many layouts and types characters.
KeyDown mapKeyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers);

// The key texts of a text-input event (UTF-8): one per character that code page 437 has.
// Characters it lacks, malformed bytes and control characters are dropped.
std::vector<Text> mapTextInput(std::string_view utf8);

// Turns the event stream into key texts. A key-down that became a key of its own (Alt+Q, say)
// may also be typed as a character by the system's text input; that echo is dropped. A Ctrl or
// left Alt combination the PC has no key for (Ctrl+1, Alt with a keypad digit) is no key, and
// the text the system types for it is dropped as well. Text input
// does not say whether it is a held key's repeat: the key-down before it does, so a text event
// is a repeat when the key-down whose character it types was one (text with no key-down of its
// own, from an input method, is a first press).
class KeyTranslator {
 public:
  KeyDown keyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers,
                  KeyPress press = KeyPress::first);
  std::vector<Text> textInput(std::string_view utf8);
  // Whether the keys of the last textInput() were a held key's repeat.
  KeyPress textPress() const { return textPress_; }

 private:
  SDL_Keycode echo_ = SDLK_UNKNOWN;  // the character the last key-down must not type as well
  bool dropText_ = false;            // the last key-down was a combination without a PC key
  KeyPress pendingTextPress_ = KeyPress::first;  // of the key-down whose text is still to come
  KeyPress textPress_ = KeyPress::first;
};

}  // namespace jorp
