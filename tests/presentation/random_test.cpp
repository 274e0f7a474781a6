// The fixed random sequence, rounding down and the text of numbers, from known values: the
// circle demo and the finale depend on the exact sequence, and drawing strings on the exact text.
#include "presentation/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "presentation/failure.h"

namespace jorp {
namespace {

// Pins known results of the random generator, floorValue and numberText. Each test builds its own
// RandomNumbers, so no draw carries over from one test to another. The first table ties them
// together: one draw moves the state on, the fraction is that new state over 16777216, and
// numberText must then print the fraction exactly.
struct Draw {
  std::uint32_t state;
  float fraction;  // rounded to seven digits
  const char* text;
};

TEST(RandomNumbers, StartsTheFixedSequence) {
  const std::vector<Draw> kFirstTen = {
      {11837123, 0.7055475f, " .7055475"},    {8949370, 0.5334240f, " .533424"},
      {9722709, 0.5795186f, " .5795186"},     {4858052, 0.2895625f, " .2895625"},
      {5065847, 0.3019480f, " .301948"},      {12997982, 0.7747401f, " .7747401"},
      {235177, 0.01401764f, " 1.401764E-02"}, {12762824, 0.7607236f, " .7607236"},
      {13664875, 0.8144900f, " .81449"},      {11895682, 0.7090379f, " .7090379"},
  };
  RandomNumbers random;
  EXPECT_EQ(random.state(), 327680u);
  for (const Draw& expected : kFirstTen) {
    float fraction = random.randomFraction();
    EXPECT_EQ(random.state(), expected.state);
    // Exact equality is fair here: the states lie below 2^24, so a float holds them unrounded, and
    // dividing by a power of two loses nothing.
    EXPECT_EQ(fraction, static_cast<float>(expected.state) / 16777216.0f);
    EXPECT_NEAR(fraction, expected.fraction, 5e-8);
    // Trailing zeros go, as in " .533424"; 0.01401764 needs eight decimals, so it takes an
    // exponent instead.
    EXPECT_EQ(numberText(fraction), expected.text);
  }
}

TEST(RandomNumbers, EachRunHasItsOwnSequence) {
  RandomNumbers first, second;
  first.randomFraction();
  first.randomFraction();
  // Two draws from the first generator must leave the second at its opening value, which shared
  // state would break.
  EXPECT_EQ(second.randomFraction(), 11837123 / 16777216.0f);
  EXPECT_EQ(first.state(), 8949370u);
}

// A replay skips the circle demo's draws rather than making them: the state it lands on is the
// one the draws would have left, near and far (past the sequence's whole period of 2^24 too).
TEST(RandomNumbers, SkippingLandsWhereTheDrawsWould) {
  for (std::uint64_t draws : {0ull, 1ull, 2ull, 3ull, 10ull, 1000ull, 65537ull, 16777216ull + 5}) {
    SCOPED_TRACE(draws);
    RandomNumbers drawn, skipped;
    drawn.randomFraction();
    skipped.randomFraction();
    for (std::uint64_t i = 0; i < draws; ++i) drawn.randomFraction();
    skipped.skip(draws);
    EXPECT_EQ(skipped.state(), drawn.state());
    EXPECT_EQ(skipped.randomFraction(), drawn.randomFraction());
  }
}

TEST(FloorValue, RoundsTowardMinusInfinity) {
  EXPECT_EQ(floorValue(3.9), 3.0);
  // Cutting off the fraction would give 0 here, so this case tells flooring from truncation.
  EXPECT_EQ(floorValue(-0.5), -1.0);
  EXPECT_EQ(floorValue(7.0), 7.0);
  EXPECT_EQ(floorValue(-7.0), -7.0);
}

TEST(FloorValue, PlacesTheFirstRandomCircle) {
  RandomNumbers random;
  // The draw for x must come first: 0.7055475 * 400 is about 282.2, giving 283, then 0.533424 *
  // 300 is about 160.03, giving 161.
  double x = floorValue(double{random.randomFraction()} * 400) + 1;
  double y = floorValue(double{random.randomFraction()} * 300) + 1;
  EXPECT_EQ(x, 283.0);
  EXPECT_EQ(y, 161.0);
}

TEST(NumberText, WritesNumbersAsTheOldPcDid) {
  const std::vector<std::pair<float, std::string>> cases = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {9.0f, " 9"},
      {10.0f, " 10"},
      {169.0f, " 169"},
      {170.0f, " 170"},
      {-1.0f, "-1"},
      {0.1f, " .1"},
      {0.5f, " .5"},
      {-0.05f, "-.05"},
      {2.5f, " 2.5"},
      {123.456f, " 123.456"},
      {1000000.0f, " 1000000"},
      {9999999.0f, " 9999999"},
      {1234567.5f, " 1234568"},   // a half at the eighth digit rounds up
      {1234567.25f, " 1234567"},  // below a half rounds down
      {9999999.5f, " 1E+07"},     // rounding up carries into a new digit
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {-12345678.0f, "-1.234568E+07"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"},
      {0.000000015f, " 1.5E-08"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(numberText(value), text) << value;
}

TEST(NumberText, WholeNumbersUpTo170AreABlankAndTheirDigits) {
  // The leading blank stands where a negative number has its minus sign.
  for (int number = 0; number <= 170; ++number) {
    EXPECT_EQ(numberText(static_cast<float>(number)), " " + std::to_string(number));
  }
}

TEST(NumberText, NoNumberIsAnIllegalFunctionCall) {
  EXPECT_THROW(numberText(std::numeric_limits<float>::quiet_NaN()), PresentationFailure);
  EXPECT_THROW(numberText(std::numeric_limits<float>::infinity()), PresentationFailure);
}

// The exact sixteen digits against the C library's, across every power of two a float has and
// beyond: random mantissas, the halves that must round to even, and the edges of the range.
TEST(RandomNumbers, SixteenDigitsAreTheCLibrarys) {
  std::mt19937_64 draw(29);
  std::vector<double> values = {std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                0.5,
                                1,
                                9.9999999999999995e-1,
                                0.125,
                                1e23,
                                5e-324,
                                2.5,
                                1.0000000000000005,
                                1.0000000000000015};
  for (int exponent = -160; exponent <= 140; ++exponent) {
    for (int i = 0; i < 200; ++i) {
      auto mantissa = static_cast<float>(draw() >> 40) / 16777216.0f + 0.5f;
      values.push_back(std::ldexp(static_cast<double>(mantissa), exponent));
      values.push_back(std::ldexp(static_cast<double>(draw() >> 11), exponent - 53));
    }
  }
  for (double value : values) {
    char expected[40];
    std::snprintf(expected, sizeof expected, "%.15e", value);
    ASSERT_EQ(scientificText(value), expected) << value;
  }
}

}  // namespace
}  // namespace jorp
