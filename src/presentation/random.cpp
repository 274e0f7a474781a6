// The run's pseudo-random numbers (one fixed 24-bit linear congruential sequence, never reseeded),
// rounding down, and the decimal text of a number in the old PC style: " 12", "-1", " .5",
// " 1E+07".
#include "presentation/random.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "presentation/failure.h"

namespace jorp {

namespace {

constexpr std::uint64_t kMultiplier = 0xFD43FD;
constexpr std::uint64_t kIncrement = 0xC39EC3;
constexpr std::uint64_t kStateMask = 0xFFFFFF;
constexpr float kStateRange = 16777216.0f;

constexpr int kSignificantDigits = 7;

// A magnitude as its significant digits, without trailing zeros, and the power of ten of the
// last digit: value = digits × 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Adds one to the last digit, carrying; a carry out of the first digit gives "1000…" and one
// more power of ten.
void roundUp(std::string& digits, int& leadingPower) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i > 0) {
    ++digits[i - 1];
  } else {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++leadingPower;
  }
}

// Rounded to seven significant digits, halves up. The magnitude is first written with sixteen
// significant digits, enough to tell a half at the eighth digit from the binary value's noise.
Decimal roundedDecimal(double magnitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15e", magnitude);  // "d.ddddddddddddddde±XX"
  std::string allDigits = text[0] + std::string(text + 2, 15);
  int leadingPower = std::atoi(text + 18);

  std::string digits = allDigits.substr(0, kSignificantDigits);
  if (allDigits[kSignificantDigits] >= '5') roundUp(digits, leadingPower);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int count = static_cast<int>(digits.size());
  return {digits, leadingPower - (count - 1)};
}

std::string zeros(int count) {
  return std::string(static_cast<std::size_t>(count), '0');
}

// "170", "2.5", ".05": the digits with the point where it falls, no zero before it.
std::string plainForm(const Decimal& decimal) {
  int count = static_cast<int>(decimal.digits.size());
  int wholeDigits = decimal.exponent + count;
  if (decimal.exponent >= 0) return decimal.digits + zeros(decimal.exponent);
  if (wholeDigits > 0) {
    std::size_t point = static_cast<std::size_t>(wholeDigits);
    return decimal.digits.substr(0, point) + "." + decimal.digits.substr(point);
  }
  std::string text(1, '.');
  return text.append(zeros(-wholeDigits)).append(decimal.digits);
}

// "1.234568E+07", "1E-08": one digit before the point, the exponent with at least two digits.
std::string exponentForm(const Decimal& decimal) {
  std::string text = decimal.digits.substr(0, 1);
  if (decimal.digits.size() > 1) text.append(1, '.').append(decimal.digits, 1);
  int power = decimal.exponent + static_cast<int>(decimal.digits.size()) - 1;
  std::string digits = std::to_string(std::abs(power));
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return text + (power < 0 ? "E-" : "E+") + digits;
}

bool fitsPlainForm(const Decimal& decimal) {
  int count = static_cast<int>(decimal.digits.size());
  return std::abs(decimal.exponent) <= kSignificantDigits &&
         decimal.exponent + count <= kSignificantDigits;
}

}  // namespace

float RandomNumbers::randomFraction() {
  state_ = static_cast<std::uint32_t>((state_ * kMultiplier + kIncrement) & kStateMask);
  return static_cast<float>(state_) / kStateRange;
}

// The step state -> a·state + c, applied `draws` times, is itself such a step: composed by
// squaring, so a skip costs a few dozen multiplications however far it goes.
void RandomNumbers::skip(std::uint64_t draws) {
  std::uint64_t multiplier = kMultiplier;
  std::uint64_t increment = kIncrement;
  std::uint64_t state = state_;
  for (; draws > 0; draws >>= 1) {
    if ((draws & 1) != 0) state = (state * multiplier + increment) & kStateMask;
    increment = (increment * (multiplier + 1)) & kStateMask;
    multiplier = (multiplier * multiplier) & kStateMask;
  }
  state_ = static_cast<std::uint32_t>(state);
}

double floorValue(double value) {
  return std::floor(value);
}

Text numberText(float value) {
  if (!std::isfinite(value)) illegalFunctionCall("numberText");
  if (value == 0) return " 0";
  Decimal decimal = roundedDecimal(std::fabs(static_cast<double>(value)));
  Text sign = value < 0 ? "-" : " ";
  return sign + (fitsPlainForm(decimal) ? plainForm(decimal) : exponentForm(decimal));
}

}  // namespace jorp
