// Reads a screenshot of the game's window back as text, the way a person reads the screen: the
// picture is the centred 4:3 rectangle (everything around it must be black bars), each pixel of
// the mode's grid is sampled at its centre and matched to the nearest of the 16 colours, and
// the character cells are decoded with the glyph tables. Prints one row a line, trailing blanks
// removed, in UTF-8. Used by the end-to-end scripts:
//   jorp_screenshot_text <screenshot.png> <screen mode: 7, 9, 12 or 13>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "presentation/framebuffer.h"
#include "presentation/palette.h"
#include "presentation/screen_mode.h"
#include "support/screen_text.h"

namespace jorp::test {
namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;
  const png_byte* at(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3];
  }
};

bool readPng(const char* path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path) == 0) return false;
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

struct Rect {
  int x, y, width, height;
  bool contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// The picture's place: a 4:3 monitor's shape, as large as fits, centred.
Rect pictureRect(const Image& image) {
  if (image.width * 3 >= image.height * 4) {
    const int width = image.height * 4 / 3;
    return {(image.width - width) / 2, 0, width, image.height};
  }
  const int height = image.width * 3 / 4;
  return {0, (image.height - height) / 2, image.width, height};
}

// Pixels that are not black outside the rectangle: the picture is cropped, off-centre or not
// 4:3 if there are any.
int litPixelsOutside(const Image& image, const Rect& picture) {
  int lit = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const png_byte* p = image.at(x, y);
      if (!picture.contains(x, y) && p[0] + p[1] + p[2] > 48) ++lit;
    }
  return lit;
}

std::uint8_t nearestColour(const png_byte* p) {
  const Palette& colours = sixteenColourPalette();
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = colours[static_cast<std::size_t>(i)];
    const long dr = p[0] - c.r, dg = p[1] - c.g, db = p[2] - c.b;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

Framebuffer sampleGrid(const Image& image, const Rect& picture, const ScreenMode& mode) {
  Framebuffer grid;
  grid.resize(mode.width, mode.height);
  for (int y = 0; y < mode.height; ++y) {
    const int iy = picture.y + static_cast<int>((y + 0.5) * picture.height / mode.height);
    for (int x = 0; x < mode.width; ++x) {
      const int ix = picture.x + static_cast<int>((x + 0.5) * picture.width / mode.width);
      grid.plot(x, y, nearestColour(image.at(ix, iy)));
    }
  }
  return grid;
}

int run(const char* path, const char* modeNumber) {
  const ScreenMode* mode = findScreenMode(std::atoi(modeNumber));
  if (mode == nullptr) {
    std::fprintf(stderr, "no screen mode %s\n", modeNumber);
    return 2;
  }
  Image image;
  if (!readPng(path, image)) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 2;
  }
  const Rect picture = pictureRect(image);
  if (const int lit = litPixelsOutside(image, picture); lit > 0) {
    std::fprintf(stderr, "%d lit pixels outside the centred 4:3 picture %dx%d+%d+%d of %s\n", lit,
                 picture.width, picture.height, picture.x, picture.y, path);
    return 3;
  }
  for (const std::string& row : decodeScreen(sampleGrid(image, picture, *mode), *mode))
    std::printf("%s\n", utf8(trimRight(row)).c_str());
  return 0;
}

}  // namespace
}  // namespace jorp::test

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <screenshot.png> <screen mode>\n", argv[0]);
    return 2;
  }
  return jorp::test::run(argv[1], argv[2]);
}
