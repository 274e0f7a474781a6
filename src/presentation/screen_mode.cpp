/*
 * Searches a constant table by mode number, so the pointers handed out stay valid throughout the
 * run.
 */
#include "presentation/screen_mode.h"

#include <array>

namespace jorp {

namespace {
// The cells must tile the raster exactly: in mode 9, 80 × 8 = 640 and 25 × 14 = 350.
constexpr std::array<ScreenMode, 4> kModes{{
    {7, 320, 200, 16, 40, 25, 8, 8, 213},
    {9, 640, 350, 16, 80, 25, 8, 14, 187},
    {12, 640, 480, 16, 80, 30, 8, 16, 256},
    {13, 320, 200, 256, 40, 25, 8, 8, 213},
}};
}  // namespace

const ScreenMode* findScreenMode(int number) {
  for (const ScreenMode& mode : kModes)
    if (mode.number == number) return &mode;
  return nullptr;
}

}  // namespace jorp
