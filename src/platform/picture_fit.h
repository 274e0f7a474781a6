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

// Beyond this the sharp copy only costs memory (800 MB at an 8192-pixel window): a smooth fit of
// a picture whose pixels are already five screen pixels wide looks the same as a sharper one.
inline constexpr int kLargestSharpFactor = 5;

// The smallest whole factors that make the frame at least as large as the target in each
// direction (so the final fit only shrinks a little), at most kLargestSharpFactor and kept within
// the largest texture size.
ScaleFactors sharpScaleFactors(int frameWidth, int frameHeight, int targetWidth, int targetHeight,
                               int maxTextureSize);

}  // namespace jorp
