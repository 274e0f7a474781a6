// Reads a drawing string one piece at a time: command letters in either case, numbers and commas.
// Blanks and tabs are skipped wherever they stand, also inside numbers. A malformed piece (a sign
// without digits, too many digits, a missing number or comma) fails the drawString call.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace jorp {

class DrawingStringReader {
 public:
  explicit DrawingStringReader(std::string_view text) : text_(text) {}

  // True when nothing but blanks is left.
  bool atEnd();
  // Takes the next character, letters upper-cased. Not at the end.
  char takeCommand();
  // The next character without taking it; '\0' at the end.
  char peek();
  // Takes the next character when it is `expected` (an upper-case letter or a comma).
  bool take(char expected);

  // A number when one starts here: an optional sign and at most four digits (five when the
  // number ends the string). Nothing is taken when the next character is neither sign nor digit.
  std::optional<int> optionalNumber();
  int number();
  void comma();

 private:
  void skipBlanks();

  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace jorp
