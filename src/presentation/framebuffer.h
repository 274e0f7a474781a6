// The pixels of the current screen mode: palette indexes, row by row. Plotting outside the raster
// is silently left out, so drawings may run off the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace jorp {

class Framebuffer {
 public:
  void resize(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, 0);
  }
  void fill(std::uint8_t colour) { pixels_.assign(pixels_.size(), colour); }

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  void plot(int x, int y, std::uint8_t colour) {
    if (contains(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
  }
  std::uint8_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint8_t* row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  const std::uint8_t* data() const { return pixels_.data(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace jorp
