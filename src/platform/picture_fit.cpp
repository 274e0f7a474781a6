// The picture's place and its sharp enlargement, in whole pixels.
#include "platform/picture_fit.h"

#include <algorithm>

namespace jorp {

namespace {

int factorFor(int frame, int target, int maxTextureSize) {
  // A frame size of zero would divide by zero below.
  if (frame <= 0) return 1;
  // Rounds up: 320 pixels for a target of 1000 give 4, not 3.
  const int wanted = (target + frame - 1) / frame;
  // A frame beyond the texture limit divides to 0; the floor of 1 keeps the bounds in the order
  // std::clamp requires.
  const int largest = std::max(1, std::min(kLargestSharpFactor, maxTextureSize / frame));
  return std::clamp(wanted, 1, largest);
}

}  // namespace

PictureRect fitFourByThree(int drawableWidth, int drawableHeight) {
  // Cross-multiplied to avoid rounding: 1920 by 1080 gives 5760 >= 4320, so height limits and the
  // picture is 1440 by 1080 at x 240.
  const bool wide = drawableWidth * 3 >= drawableHeight * 4;
  const int width = wide ? drawableHeight * 4 / 3 : drawableWidth;
  const int height = wide ? drawableHeight : drawableWidth * 3 / 4;
  return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

ScaleFactors sharpScaleFactors(int frameWidth, int frameHeight, int targetWidth, int targetHeight,
                               int maxTextureSize) {
  return {factorFor(frameWidth, targetWidth, maxTextureSize),
          factorFor(frameHeight, targetHeight, maxTextureSize)};
}

}  // namespace jorp
