// The colours of the screen modes: the 16 PC colours, and the default 256-colour palette of
// mode 13 built from its grey ramp and nine hue groups. Levels are 6-bit (0..63) on the PC and
// widened to 8 bits here.
#pragma once

#include "platform/frame.h"

namespace jorp {

// Entries 0..15 are the 16 colours; the rest black.
const Palette& sixteenColourPalette();

// The full default palette of the 256-colour mode.
const Palette& defaultVgaPalette();

// A 6-bit level widened to 8 bits (63 becomes 255).
constexpr std::uint8_t widenLevel(int level) {
  return static_cast<std::uint8_t>((level * 255 + 31) / 63);
}

}  // namespace jorp
