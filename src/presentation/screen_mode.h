// The four screen modes: each is a pixel raster and a grid of text cells at once.
#pragma once

namespace jorp {

struct ScreenMode {
  int number;  // 7, 9, 12 or 13
  int width;   // pixels
  int height;
  int colours;  // 16 or 256
  int columns;  // text grid
  int rows;
  int cellWidth;  // character cell in pixels
  int cellHeight;
  int aspect;  // circle squeeze, over 256
  int centreX() const { return width / 2; }
  int centreY() const { return height / 2; }
};

// The mode with this number, or nullptr when the game has no such mode.
const ScreenMode* findScreenMode(int number);

}  // namespace jorp
