// A fixture for tests that look at drawn pixels: a headless run in mode 13, its pen, and the set
// and bounds of the pixels that are not background.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>

#include "support/test_run.h"

namespace jorp::test {

using Pixel = std::pair<int, int>;  // x, y

struct Bounds {
  int left, top, right, bottom;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "x " << b.left << ".." << b.right << ", y " << b.top << ".." << b.bottom;
}

class PixelFixture : public ::testing::Test {
 protected:
  void SetUp() override { console().setScreenMode(13); }

  Console& console() { return t.services.console; }
  Drawing& drawing() { return t.services.drawing; }
  GraphicsState& pen() { return console().graphics(); }
  const Framebuffer& pixels() const { return t.services.display.framebuffer(); }
  int at(int x, int y) const { return pixels().at(x, y); }
  Pixel cursor() { return {pen().x, pen().y}; }

  // Every pixel that is not background.
  std::set<Pixel> lit() const {
    std::set<Pixel> found;
    for (int y = 0; y < pixels().height(); ++y)
      for (int x = 0; x < pixels().width(); ++x)
        if (at(x, y) != 0) found.insert({x, y});
    return found;
  }

  Bounds litBounds() const {
    Bounds b{pixels().width(), pixels().height(), -1, -1};
    for (const auto& [x, y] : lit()) {
      b.left = std::min(b.left, x);
      b.top = std::min(b.top, y);
      b.right = std::max(b.right, x);
      b.bottom = std::max(b.bottom, y);
    }
    return b;
  }

  TestRun t;
};

}  // namespace jorp::test
