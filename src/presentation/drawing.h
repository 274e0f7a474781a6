// Drawing strings and circles on the pixels of the current screen mode, from the console's
// graphics cursor and pen.
#pragma once

#include <string_view>

#include "presentation/console.h"

namespace jorp {

class Drawing {
 public:
  explicit Drawing(Console& console) : console_(console) {}

  void drawString(std::string_view commands);
  // colour -1 draws in the console's foreground colour.
  void drawCircle(float centreX, float centreY, float radius, int colour);

 private:
  Console& console_;
};

}  // namespace jorp
