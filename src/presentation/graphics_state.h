// The pen of the drawing strings and circles: where it is, its colour, and the settings that
// scale and turn relative moves. Owned by the console, which resets it on a mode change and on
// clearing the screen.
#pragma once

namespace jorp {

struct GraphicsState {
  int x = 0;
  int y = 0;
  int penColour = 15;
  int scale = 0;             // 0: moves are not scaled; else 1..255 (quarters)
  int angle = 0;             // degrees counter-clockwise; 0: not rotated
  bool blindPrefix = false;  // B: the next move does not draw
  bool stayPrefix = false;   // N: the next move does not move the cursor

  void resetSettings() {
    scale = 0;
    angle = 0;
    blindPrefix = false;
    stayPrefix = false;
  }
};

}  // namespace jorp
