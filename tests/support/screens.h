// Comparing decoded screens and pixels, and a platform whose keys arrive late: what the scene
// tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "presentation/framebuffer.h"
#include "support/test_run.h"

namespace jorp::test {

using Screen = std::vector<std::string>;

// True when the screen's first rows are `top` and every row after them is empty.
inline bool shows(const Screen& screen, const Screen& top) {
  for (std::size_t r = 0; r < screen.size(); ++r)
    if (screen[r] != (r < top.size() ? top[r] : "")) return false;
  return true;
}

// Checks that the run showed these screens in this order (other screens may come between).
inline void expectScreensInOrder(const std::vector<Screen>& shown,
                                 const std::vector<Screen>& expected) {
  std::size_t next = 0;
  for (const Screen& screen : shown)
    if (next < expected.size() && shows(screen, expected[next])) ++next;
  if (next < expected.size()) {
    std::string all;
    for (const Screen& screen : shown) all += joinRows(screen) + "----\n";
    ADD_FAILURE() << "never shown:\n" << joinRows(expected[next]) << "\nshown were:\n" << all;
  }
}

inline bool samePixels(const Framebuffer& a, const Framebuffer& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.data(), a.data() + a.width() * a.height(), b.data());
}

// A platform whose keyboard stays silent for the first looks at it: a key typed before the
// circle demo starts then ends the demo after a known number of cycles.
class LateKeysPlatform : public HeadlessPlatform {
 public:
  explicit LateKeysPlatform(int silentLooks) : silentLooks_(silentLooks) {}
  std::optional<Text> takeKey() override {
    if (silentLooks_ > 0) {
      --silentLooks_;
      return std::nullopt;
    }
    return HeadlessPlatform::takeKey();
  }

 private:
  int silentLooks_;
};

}  // namespace jorp::test
