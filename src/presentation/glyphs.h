// The code page 437 glyphs in the three cell sizes, embedded at build time from Debian's console
// fonts. A glyph is cellHeight bytes, one per pixel row, the most significant bit leftmost.
#pragma once

#include <cstdint>
#include <span>

namespace jorp {

// cellHeight is 8, 14 or 16; any other height gets the 8×8 glyphs.
std::span<const std::uint8_t> glyphRows(int cellHeight, std::uint8_t code);

}  // namespace jorp
