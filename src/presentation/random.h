// The run's pseudo-random numbers, rounding down, and the decimal text of a number.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text.h"

namespace jorp {

class RandomNumbers {
 public:
  // The next fraction in [0, 1) of the fixed sequence.
  float randomFraction();
  // Moves on as far as so many randomFraction() calls would.
  void skip(std::uint64_t draws);
  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_ = 0x50000;
};

// The largest whole number not above value.
double floorValue(double value);

// " 12", "-1", " .5", " 1E+07": a leading blank or minus, at most seven significant digits.
Text numberText(float value);

// A non-negative finite magnitude with sixteen significant digits, "d.ddddddddddddddde±XX",
// exactly rounded as a C library writes it with "%.15e" (numberText's first step).
std::string scientificText(double magnitude);

}  // namespace jorp
