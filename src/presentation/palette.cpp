/*
 * Builds two palettes from tables of 6-bit levels, widening each level to 8 bits on the way in.
 * Both start with the same sixteen colours; the larger one adds a grey ramp at 16..31 and nine
 * groups of 24 hues at 32..247. Each is built on the first call of its accessor and then shared by
 * const reference for the rest of the run.
 */
#include "presentation/palette.h"

namespace jorp {

namespace {

Rgb fromLevels(int r, int g, int b) {
  return {widenLevel(r), widenLevel(g), widenLevel(b)};
}

constexpr int kSixteen[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                 {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                 {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                 {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

void putSixteen(Palette& palette) {
  for (int i = 0; i < 16; ++i)
    palette[i] = fromLevels(kSixteen[i][0], kSixteen[i][1], kSixteen[i][2]);
}

Palette makeSixteen() {
  // Value-initialised, so the entries putSixteen does not write stay black.
  Palette palette{};
  putSixteen(palette);
  return palette;
}

Palette makeVga() {
  Palette palette{};
  putSixteen(palette);
  constexpr int kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) palette[16 + i] = fromLevels(kGreys[i], kGreys[i], kGreys[i]);

  // Each row holds the levels a..e that kWheel picks from. Along three rows the lowest level rises
  // towards the same peak, which makes the hues paler; every third row the peak drops, from 63 to
  // 28 to 16.
  constexpr int kGroups[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                 {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                 {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  // The hue wheel as level indexes a..e (0..4): blue, to magenta, red, yellow, green, cyan, back.
  constexpr int kWheel[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                                 {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                                 {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                                 {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  for (int group = 0; group < 9; ++group) {
    const int* level = kGroups[group];
    for (int hue = 0; hue < 24; ++hue) {
      // Group 1, hue 4 lands at 32 + 24 + 4 = 60; its wheel entry {4, 0, 4} picks levels 63, 31,
      // 63, a pale magenta.
      palette[32 + group * 24 + hue] =
          fromLevels(level[kWheel[hue][0]], level[kWheel[hue][1]], level[kWheel[hue][2]]);
    }
  }
  return palette;  // 248..255 stay black
}

}  // namespace

const Palette& sixteenColourPalette() {
  static const Palette palette = makeSixteen();
  return palette;
}

const Palette& defaultVgaPalette() {
  static const Palette palette = makeVga();
  return palette;
}

}  // namespace jorp
