// Where the picture goes in the window: the 4:3 shape of a PC monitor, as large as fits and
// centred, with black bars beside or above it; and the whole factors by which the frame is first
// enlarged with sharp pixels, before the smooth final fit evens out the remainder.
#pragma once

namespace jorp {

struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The largest 4:3 rectangle centred in a drawable of this size.
PictureRect fitFourByThree(int drawableWidth, int drawableHeight);

struct ScaleFactors {
  int x = 1, y = 1;
  friend bool operator==(const ScaleFactors&, const ScaleFactors&) = default;
};

// The smallest whole factors that make the frame at least as large as the target in each
// direction (so the final fit only shrinks a little), kept within the largest texture size.
ScaleFactors sharpScaleFactors(int frameWidth, int frameHeight, int targetWidth, int targetHeight,
                               int maxTextureSize);

}  // namespace jorp
