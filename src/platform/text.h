// Texts and key texts: what the game reads, prints and takes as keys, in code page 437 codes.
#pragma once

#include <string>

namespace jorp {

// A text: 8-bit code page 437 codes. Key texts, typed lines and the game's literals are texts.
using Text = std::string;

// The key text of a key with a character: its code page 437 code.
inline Text charKey(int code) {
  return Text(1, static_cast<char>(code));
}
// The key text of a key without a character: code 0, then the PC scan code.
inline Text scanKey(int scanCode) {
  return Text{'\0', static_cast<char>(scanCode)};
}

// Ctrl+Break arrives as this two-character key text (code 0, scan code 0), as on the PC.
inline const Text kCtrlBreakKey{'\0', '\0'};

}  // namespace jorp
