// A frame's palette indexes turned into the 32-bit colours a machine's picture holds.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frame.h"

namespace jorp {

// How a 32-bit pixel holds its colour.
enum class PixelOrder {
  argb,       // 0xAARRGGBB as a number (an ARGB8888 texture)
  rgbaBytes,  // the bytes R, G, B, A in memory order (a canvas's image data)
};

// The frame's pixels, opaque, in that order: `pixels` is resized to width × height.
void framePixels(const Frame& frame, PixelOrder order, std::vector<std::uint32_t>& pixels);

}  // namespace jorp
