// Checking decoded screens, and a platform whose keys arrive late: what the scene tests share.
// A screen check is a Screen of expected rows, some of them wildcards; a run's screens are checked
// in order, each either right after the one before or with other screens allowed between.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "presentation/framebuffer.h"
#include "support/test_run.h"

namespace jorp::test {

using Screen = std::vector<std::string>;

// Row wildcards (texts that no screen shows). A row the story tells in its own words:
// any text, but not an empty row.
inline const std::string kTold = "\1told";
// A row that may hold anything, empty too (a picture covers it, or another part of the game owns
// it).
inline const std::string kAnyRow = "\1any";
// This row and every row below it may hold anything: the expected rows are the screen's top.
inline const std::string kAnyBelow = "\1below";

inline Screen told(int rows) {
  return Screen(static_cast<std::size_t>(rows), kTold);
}
inline Screen anyRows(int rows) {
  return Screen(static_cast<std::size_t>(rows), kAnyRow);
}
inline Screen operator+(Screen a, const Screen& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// A screen's top rows, with anything below them.
inline Screen top(Screen rows) {
  rows.push_back(kAnyBelow);
  return rows;
}
// These rows from row `from` (1-based) on, anything above and below them.
inline Screen rowsFrom(int from, const Screen& rows) {
  return top(anyRows(from - 1) + rows);
}
// Some rows by their number (1-based), anything on the rows between, and nothing below `lastRow`.
inline Screen rowsAt(const std::vector<std::pair<int, std::string>>& rows, int lastRow) {
  Screen screen = anyRows(lastRow);
  for (const auto& [row, text] : rows) screen.at(static_cast<std::size_t>(row - 1)) = text;
  return screen;
}

inline bool rowMatches(const std::string& shown, const std::string& expected) {
  if (expected == kAnyRow) return true;
  if (expected == kTold) return !shown.empty();
  return shown == expected;
}

// True when the screen's first rows are `expected` and every row after them is empty (or, after
// kAnyBelow, anything).
inline bool shows(const Screen& screen, const Screen& expected) {
  for (std::size_t r = 0; r < expected.size(); ++r) {
    if (expected[r] == kAnyBelow) return true;
    if (r >= screen.size() || !rowMatches(screen[r], expected[r])) return false;
  }
  for (std::size_t r = expected.size(); r < screen.size(); ++r)
    if (!screen[r].empty()) return false;
  return true;
}

// The expected rows as one text, the wildcards by name, for failure messages.
inline std::string describe(const Screen& expected) {
  std::string text;
  for (const std::string& row : expected)
    text += (row == kTold       ? "<told>"
             : row == kAnyRow   ? "<any>"
             : row == kAnyBelow ? "<anything below>"
                                : row) +
            "\n";
  return text + (expected.empty() || expected.back() != kAnyBelow ? "<nothing below>\n" : "");
}

// One screen a run is expected to show, and whether other screens may come before it (after the
// one expected before it).
struct Expected {
  Screen screen;
  bool afterOthers = false;
};
// Whether screens the expectation does not name may follow its last one.
enum class AndThen { nothing, others };

// Checks that the run showed these screens in this order: each right after the one before, except
// where an entry allows others first; and, unless `andThen` allows others, nothing after the last.
inline void expectShownScreens(const std::vector<Screen>& shown,
                               const std::vector<Expected>& expected,
                               AndThen andThen = AndThen::nothing) {
  std::string all;
  for (const Screen& screen : shown) all += joinRows(screen) + "----\n";
  std::size_t at = 0;
  for (std::size_t e = 0; e < expected.size(); ++e) {
    if (expected[e].afterOthers)
      while (at < shown.size() && !shows(shown[at], expected[e].screen)) ++at;
    if (at >= shown.size() || !shows(shown[at], expected[e].screen)) {
      ADD_FAILURE() << "expected screen " << e + 1 << " of " << expected.size() << ":\n"
                    << describe(expected[e].screen) << "at shown screen " << at + 1
                    << "; shown were:\n"
                    << all;
      return;
    }
    ++at;
  }
  if (andThen == AndThen::nothing) {
    EXPECT_EQ(at, shown.size()) << "more screens shown than expected:\n" << all;
  }
}

// Checks that the run showed these screens in this order, other screens between and after them.
inline void expectScreensInOrder(const std::vector<Screen>& shown,
                                 const std::vector<Screen>& expected) {
  std::vector<Expected> inOrder;
  for (const Screen& screen : expected) inOrder.push_back({screen, true});
  expectShownScreens(shown, inOrder, AndThen::others);
}

#define EXPECT_SHOWS(t, expected) \
  EXPECT_TRUE(::jorp::test::shows((t).trimmedScreen(), expected)) << joinRows((t).trimmedScreen())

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
