// A frame's palette indexes turned into 32-bit colours: the palette once, then a look-up a pixel.
#include "platform/frame_pixels.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace jorp {

namespace {

std::uint32_t pixelOf(const Rgb& c, PixelOrder order) {
  if (order == PixelOrder::argb)
    return 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
  const std::array<std::uint8_t, 4> bytes{c.r, c.g, c.b, 0xFF};
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, bytes.data(), sizeof pixel);
  return pixel;
}

}  // namespace

void framePixels(const Frame& frame, PixelOrder order, std::vector<std::uint32_t>& pixels) {
  std::array<std::uint32_t, 256> pixelOfIndex{};
  for (std::size_t i = 0; i < pixelOfIndex.size(); ++i)
    pixelOfIndex[i] = pixelOf((*frame.palette)[i], order);
  const std::size_t count = static_cast<std::size_t>(frame.width) * frame.height;
  pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) pixels[i] = pixelOfIndex[frame.pixels[i]];
}

}  // namespace jorp
