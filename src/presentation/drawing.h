// Drawing strings and circles on the pixels of the current screen mode, from the console's
// graphics cursor and pen.
#pragma once

#include <string_view>

#include "presentation/console.h"

namespace jorp {

class DrawingStringReader;

class Drawing {
 public:
  explicit Drawing(Console& console) : console_(console) {}

  void drawString(std::string_view commands);
  // colour -1 draws in the console's foreground colour.
  void drawCircle(float centreX, float centreY, float radius, int colour);

 private:
  void runCommand(DrawingStringReader& reader);
  void moveCommand(DrawingStringReader& reader);
  void fillCommand(DrawingStringReader& reader);
  void setAngle(int degrees);
  // A relative move: scaled and turned by the settings, then made.
  void moveBy(long long dx, long long dy);
  void moveTo(long long x, long long y);
  // The pen colour a colour value stands for in the current mode.
  int penColourFor(int value) const;

  Console& console_;
};

}  // namespace jorp
