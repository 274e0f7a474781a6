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

// The text cells a shape lands in (TextGrid::cover): each plotted pixel marks its cell with 1
// (drawn over). Cells are 8 pixels wide in every mode. The default marks nothing.
struct CellCover {
  std::uint8_t* cells = nullptr;  // a flag per text cell, row by row
  const int* rowStart = nullptr;  // per pixel row, the index of its text row's first cell
  // (x, y) must lie on the raster.
  void mark(int x, int y) const {
    if (cells != nullptr) cells[rowStart[y] + (x >> 3)] = 1;
  }
  // The pixels from x = left to right of row y.
  void markRun(int left, int right, int y) const {
    if (cells == nullptr) return;
    for (int cell = left >> 3; cell <= right >> 3; ++cell) cells[rowStart[y] + cell] = 1;
  }
};

// Every pixel of the digital straight line from `from` to `to`, both end points included.
void drawLine(Framebuffer& pixels, PixelPoint from, PixelPoint to, std::uint8_t colour,
              CellCover cover = {});

// The outline traced by the midpoint algorithm over one octant and mirrored into the other
// seven; vertical offsets are squeezed by aspect / 256, rounded.
void drawCircleOutline(Framebuffer& pixels, PixelPoint centre, int radius, int aspect,
                       std::uint8_t colour, CellCover cover = {});

// Paints the area around `start` with `fill`, up to pixels of the border colour (four-connected).
void floodFill(Framebuffer& pixels, PixelPoint start, std::uint8_t fill, std::uint8_t border,
               CellCover cover = {});

}  // namespace jorp
