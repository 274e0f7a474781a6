// A picture to show: palette indexes, the palette, and the text on it.
#pragma once

#include <array>
#include <cstdint>

namespace jorp {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
using Palette = std::array<Rgb, 256>;

// The screen's text as the console printed it, for a platform that offers it as text too (to a
// screen reader, for copying, for a translation): columns × rows code page 437 codes, row by
// row, and beside them per cell whether it now shows something other than its character: bit 1
// where a drawing covers it (the character is gone), bit 2 where line entry's cursor inverts it
// (the character still shows, inverted). `changes` grows whenever the text or the
// cells covered may have changed, so a platform sees at once that nothing did.
struct ScreenText {
  int columns = 0;
  int rows = 0;
  const std::uint8_t* codes = nullptr;
  const std::uint8_t* covered = nullptr;
  std::uint64_t changes = 0;
};

// One picture to show: width × height palette indexes, row by row, and the text on it.
struct Frame {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;
  const Palette* palette = nullptr;
  ScreenText text;
};

}  // namespace jorp
