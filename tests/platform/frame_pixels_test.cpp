// A frame's pixels in each machine's order: the desktop texture's 0xAARRGGBB numbers and the
// canvas's R, G, B, A bytes, each pixel its own palette entry's colour, opaque.
#include "platform/frame_pixels.h"

#include <gtest/gtest.h>

#include <cstring>

namespace jorp {
namespace {

struct FramePixelsTest : testing::Test {
  FramePixelsTest() {
    palette[0] = {0x00, 0x00, 0x00};
    palette[7] = {0x12, 0x34, 0x56};
    palette[255] = {0xAB, 0xCD, 0xEF};
    frame.width = 3;
    frame.height = 2;
    frame.pixels = indexes;
    frame.palette = &palette;
  }
  Palette palette{};
  const std::uint8_t indexes[6] = {7, 255, 0, 0, 7, 255};
  Frame frame;
};

TEST_F(FramePixelsTest, AreArgbNumbersForATexture) {
  std::vector<std::uint32_t> pixels(99, 1);
  framePixels(frame, PixelOrder::argb, pixels);
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFF123456u, 0xFFABCDEFu, 0xFF000000u, 0xFF000000u,
                                                0xFF123456u, 0xFFABCDEFu}));
}

TEST_F(FramePixelsTest, AreRgbaBytesForACanvas) {
  std::vector<std::uint32_t> pixels;
  framePixels(frame, PixelOrder::rgbaBytes, pixels);
  ASSERT_EQ(pixels.size(), 6u);
  std::uint8_t bytes[24];
  std::memcpy(bytes, pixels.data(), sizeof bytes);
  const std::uint8_t expected[24] = {0x12, 0x34, 0x56, 0xFF, 0xAB, 0xCD, 0xEF, 0xFF,
                                     0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF,
                                     0x12, 0x34, 0x56, 0xFF, 0xAB, 0xCD, 0xEF, 0xFF};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
}

}  // namespace
}  // namespace jorp
