/*
 * Checks codes before making texts of them, and orders texts bytewise.
 */
#include "presentation/text.h"

#include <algorithm>

#include "presentation/failure.h"

namespace jorp {

Text charText(int code) {
  if (code < 0 || code > 255) illegalFunctionCall("charText");
  return Text(1, static_cast<char>(code));
}

bool textBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Where char is signed, code 200 would otherwise be -56 and precede 'A'.
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

}  // namespace jorp
