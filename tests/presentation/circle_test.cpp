// Circles checked on their pixels: the traced outline and its squeeze in each mode, rounding of
// the arguments, the pen and cursor they leave, clipping at the screen edges and the errors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "presentation/raster.h"
#include "support/pixel_fixture.h"

namespace jorp::test {
namespace {

// Draws circles through the fixture's console and compares the lit pixels with a result obtained
// another way: a hand-traced octant mirrored into a full outline, a size worked out per mode, or
// the same outline traced into a larger framebuffer. Screen, pen and foreground colour carry over
// between calls inside a test, so where the pixels of several circles are compared, the screen is
// cleared or the mode changed in between.
class CircleTest : public PixelFixture {
 protected:
  // Width and height of the lit pixels.
  std::pair<int, int> litSize() const {
    const Bounds b = litBounds();
    return {b.width(), b.height()};
  }

  // Message and place both have to match. ADD_FAILURE does not stop the test, so the remaining bad
  // arguments are still tried.
  void expectFailure(float x, float y, float radius, int colour, const std::string& message) {
    try {
      drawing().drawCircle(x, y, radius, colour);
      ADD_FAILURE() << "accepted radius " << radius << ", colour " << colour;
    } catch (const PresentationFailure& failure) {
      EXPECT_EQ(failure.message, message) << "radius " << radius << ", colour " << colour;
      EXPECT_EQ(failure.where, "drawCircle");
    }
  }
};

// The octant that the midpoint algorithm traces for radius 10, worked out by hand.
const std::pair<int, int> kOctantOfTen[] = {{0, 10}, {1, 10}, {2, 10}, {3, 10},
                                            {4, 9},  {5, 9},  {6, 8},  {7, 7}};

TEST_F(CircleTest, RadiusTenIsTheMirroredOctantSqueezedByTheModesAspect) {
  for (int mode : {12, 13, 9}) {
    SCOPED_TRACE(mode);
    console().setScreenMode(mode);
    const int aspect = console().mode().aspect;
    // Adding 128 rounds to the nearest whole: aspect 213 turns 10 into 2258 / 256 = 8. The sign is
    // applied afterwards, so the upper and lower halves stay mirrored.
    auto squeeze = [aspect](int v) { return (aspect * v + 128) / 256; };
    std::set<Pixel> expected;
    for (const auto& [a, b] : kOctantOfTen)
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
          // Swapping a and b gives the other octants; the squeeze comes after the swap, on the
          // vertical distance alone. The set drops the doubles on the axes and at (7, 7).
          expected.insert({100 + sx * a, 100 + sy * squeeze(b)});
          expected.insert({100 + sx * b, 100 + sy * squeeze(a)});
        }
    drawing().drawCircle(100, 100, 10, 4);
    EXPECT_EQ(lit(), expected);
  }
}

TEST_F(CircleTest, RadiusTenSizeInEachMode) {
  struct Case {
    int mode, width, height;
  };
  // The width is 2 * 10 + 1 = 21; squeezed radii of 8, 7 and 10 give heights 17, 15 and 21.
  // Neighbouring entries differ in mode, so each change clears the last circle.
  for (const Case& c : {Case{13, 21, 17}, Case{7, 21, 17}, Case{9, 21, 15}, Case{12, 21, 21}}) {
    SCOPED_TRACE(c.mode);
    console().setScreenMode(c.mode);
    drawing().drawCircle(160, 100, 10, 2);
    EXPECT_EQ(litSize(), (std::pair{c.width, c.height}));
  }
}

TEST_F(CircleTest, RadiusZeroSetsOnePixelInTheForegroundColour) {
  console().setColour(37);
  drawing().drawCircle(70, 80, 0, -1);
  EXPECT_EQ(lit(), (std::set<Pixel>{{70, 80}}));
  EXPECT_EQ(pixels().at(70, 80), 37);
}

TEST_F(CircleTest, ArgumentsAreRoundedHalvesToEven) {
  struct Case {
    float x, y, radius;
    Pixel centre;
    int width;
  };
  // Rounding comes before the sign check: -0.4 becomes radius 0 and passes, while -0.6 becomes -1
  // and fails. Both 1.5 and 2.5 become 2, so the width is 5.
  const Case cases[] = {
      {100.5f, 50.5f, 0, {100, 50}, 1},  {101.5f, 2.5f, 0, {102, 2}, 1},
      {99.4f, 60.6f, 0.5f, {99, 61}, 1}, {100, 100, 1.5f, {100, 100}, 5},
      {100, 100, 2.5f, {100, 100}, 5},   {100, 100, -0.4f, {100, 100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    console().clearScreen();
    drawing().drawCircle(c.x, c.y, c.radius, 3);
    EXPECT_EQ((Pixel{pen().x, pen().y}), c.centre);
    EXPECT_EQ(litSize().first, c.width);
    if (c.width == 1) {
      EXPECT_EQ(lit(), (std::set<Pixel>{c.centre}));
    }
  }
}

TEST_F(CircleTest, CircleSetsThePenAndLeavesTheCursorAtItsCentre) {
  drawing().drawCircle(50, 60, 5, 4);
  EXPECT_EQ((Pixel{pen().x, pen().y}), (Pixel{50, 60}));
  EXPECT_EQ(pen().penColour, 4);
  console().clearScreen();
  drawing().drawCircle(50, 60, 0, 4);
  drawing().drawString("r3");  // goes on from the centre, in the circle's colour
  for (int x = 50; x <= 53; ++x) EXPECT_EQ(pixels().at(x, 60), 4);

  struct Case {
    int mode, foreground, colour, pen;
  };
  // The low eight bits are taken first, then sixteen-colour modes cap at 15: 300 gives 44 in mode
  // 13, 20 gives 15 in mode 7 and 256 gives 0.
  for (const Case& c : {Case{13, 15, 300, 44}, Case{13, 37, -1, 37}, Case{7, 15, 20, 15},
                        Case{7, 3, -1, 3}, Case{9, 15, 256, 0}, Case{12, 15, 9, 9}}) {
    SCOPED_TRACE(c.colour);
    console().setScreenMode(c.mode);
    console().setColour(c.foreground);
    drawing().drawCircle(10, 10, 3, c.colour);
    EXPECT_EQ(pen().penColour, c.pen);
  }
}

TEST_F(CircleTest, OnlyTheVisiblePartOfTheOutlineIsDrawn) {
  // The same outline traced into a raster big enough to hold it whole, then looked at through
  // the screen's window.
  constexpr int kMargin = 600;
  struct Case {
    int x, y, radius;
  };
  for (const Case& c :
       {Case{400, 300, 255}, Case{-100, 50, 150}, Case{160, 100, 150}, Case{300, -20, 40}}) {
    SCOPED_TRACE(c.x);
    console().clearScreen();
    drawing().drawCircle(static_cast<float>(c.x), static_cast<float>(c.y),
                         static_cast<float>(c.radius), 9);
    Framebuffer whole;
    whole.resize(320 + 2 * kMargin, 200 + 2 * kMargin);
    // 213 has to be the aspect of the mode on the screen, or the two outlines differ in height.
    drawCircleOutline(whole, {c.x + kMargin, c.y + kMargin}, c.radius, 213, 9);
    std::set<Pixel> visible;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (whole.at(x + kMargin, y + kMargin) != 0) visible.insert({x, y});
    // Two empty sets would compare equal and prove nothing.
    EXPECT_FALSE(visible.empty());
    EXPECT_EQ(lit(), visible);
    if (c.radius == 255) t.saveScreenshot("circle_clipped");
  }
}

TEST_F(CircleTest, BadArgumentsFail) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  expectFailure(100, 100, -1, 4, "Illegal function call");
  expectFailure(100, 100, -0.6f, 4, "Illegal function call");
  expectFailure(100, 100, 5, -2, "Illegal function call");
  expectFailure(100, 100, nan, 4, "Illegal function call");
  expectFailure(100, 100, 32768, 4, "Overflow");
  // 32767.5 rounds to the even 32768, one past the largest radius accepted below.
  expectFailure(100, 100, 32767.5f, 4, "Overflow");
  expectFailure(100, 100, 1e9f, 4, "Overflow");
  expectFailure(40000, 100, 5, 4, "Overflow");
  // The refused calls must fail before they plot anything.
  EXPECT_TRUE(lit().empty());
  EXPECT_NO_THROW(drawing().drawCircle(160, 100, 32767, 4));
}

}  // namespace
}  // namespace jorp::test
