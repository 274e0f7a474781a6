// The run's pseudo-random numbers (one fixed 24-bit linear congruential sequence, never reseeded),
// rounding down, and the decimal text of a number in the old PC style: " 12", "-1", " .5",
// " 1E+07".
#include "presentation/random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

// A magnitude's exact decimal digits (no leading zeros) and the power of ten of the first: a
// double is m × 2^e, which is m × 5^-e × 10^e for e < 0, so its digits are those of one integer,
// worked out in limbs of nine decimal digits (no formatting library for this one use).
struct ExactDecimal {
  std::string digits;
  int leadingPower = 0;
};

ExactDecimal exactDecimal(double magnitude) {
  int binaryExponent = 0;
  double fraction = std::frexp(magnitude, &binaryExponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  binaryExponent -= 53;
  constexpr std::uint32_t kLimb = 1000000000;
  std::vector<std::uint32_t> limbs;  // least significant first
  for (; mantissa > 0; mantissa /= kLimb)
    limbs.push_back(static_cast<std::uint32_t>(mantissa % kLimb));
  auto multiply = [&limbs](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kLimb);
      carry = product / kLimb;
    }
    for (; carry > 0; carry /= kLimb) limbs.push_back(static_cast<std::uint32_t>(carry % kLimb));
  };
  // By 2^e or 5^-e, in factors that keep a limb's product within 64 bits.
  int base = binaryExponent >= 0 ? 2 : 5;
  int count = binaryExponent >= 0 ? binaryExponent : -binaryExponent;
  int perStep = base == 2 ? 31 : 13;
  for (; count > 0; count -= perStep) {
    std::uint32_t factor = 1;
    for (int i = 0; i < std::min(count, perStep); ++i) factor *= static_cast<std::uint32_t>(base);
    multiply(factor);
  }
  std::string digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    std::string limb = std::to_string(limbs[i]);
    digits.append(9 - limb.size(), '0').append(limb);
  }
  int tenPower = binaryExponent >= 0 ? 0 : binaryExponent;
  return {digits, tenPower + static_cast<int>(digits.size()) - 1};
}

}  // namespace

std::string scientificText(double magnitude) {
  constexpr std::size_t kDigits = 16;
  if (magnitude == 0) return "0.000000000000000e+00";
  ExactDecimal exact = exactDecimal(magnitude);
  std::string& digits = exact.digits;
  if (digits.size() <= kDigits) {
    digits.append(kDigits - digits.size(), '0');
  } else {
    // Rounded to nearest, ties to even.
    char next = digits[kDigits];
    bool beyondHalf = digits.find_first_not_of('0', kDigits + 1) != std::string::npos;
    bool odd = (digits[kDigits - 1] - '0') % 2 == 1;
    digits.resize(kDigits);
    if (next > '5' || (next == '5' && (beyondHalf || odd))) roundUp(digits, exact.leadingPower);
  }
  std::string power = std::to_string(std::abs(exact.leadingPower));
  if (power.size() < 2) power.insert(power.begin(), '0');
  return digits.substr(0, 1) + "." + digits.substr(1) + (exact.leadingPower < 0 ? "e-" : "e+") +
         power;
}

namespace {

// Rounded to seven significant digits, halves up. The magnitude is first written with sixteen
// significant digits, enough to tell a half at the eighth digit from the binary value's noise.
Decimal roundedDecimal(double magnitude) {
  std::string text = scientificText(magnitude);  // "d.ddddddddddddddde±XX"
  std::string allDigits = text[0] + text.substr(2, 15);
  int leadingPower = std::atoi(text.c_str() + 18);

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
