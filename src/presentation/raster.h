// The pixel shapes that drawing strings and circles are made of: straight lines, squeezed circle
// outlines and flood fills, each written into a framebuffer and clipped to it. End points may lie
// far outside the raster; only what falls inside is touched.
#pragma once

#include <cstdint>

#include "presentation/framebuffer.h"

namespace jorp {

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Every pixel of the digital straight line from `from` to `to`, both end points included.
void drawLine(Framebuffer& pixels, PixelPoint from, PixelPoint to, std::uint8_t colour);

// The outline traced by the midpoint algorithm over one octant and mirrored into the other
// seven; vertical offsets are squeezed by aspect / 256, rounded.
void drawCircleOutline(Framebuffer& pixels, PixelPoint centre, int radius, int aspect,
                       std::uint8_t colour);

// Paints the area around `start` with `fill`, up to pixels of the border colour (four-connected).
void floodFill(Framebuffer& pixels, PixelPoint start, std::uint8_t fill, std::uint8_t border);

}  // namespace jorp
