// The lexical rules of drawing strings: blanks skipped everywhere, letters in either case, and the
// old length limit on numbers (four digits, five at the very end of the string).
#include "presentation/drawing_string_reader.h"

#include "presentation/failure.h"

namespace jorp {

namespace {

constexpr int kMaxDigits = 4;
constexpr int kMaxDigitsAtEnd = 5;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
char upperCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

[[noreturn]] void malformed() {
  illegalFunctionCall("drawString");
}

}  // namespace

void DrawingStringReader::skipBlanks() {
  while (position_ < text_.size() && isBlank(text_[position_])) ++position_;
}

bool DrawingStringReader::atEnd() {
  skipBlanks();
  return position_ >= text_.size();
}

char DrawingStringReader::peek() {
  return atEnd() ? '\0' : upperCase(text_[position_]);
}

char DrawingStringReader::takeCommand() {
  const char command = peek();
  // Moves on even at the end of the string, so callers check atEnd() first. peek() has already
  // skipped the blanks, so the step takes exactly the character returned.
  ++position_;
  return command;
}

bool DrawingStringReader::take(char expected) {
  if (atEnd() || peek() != expected) return false;
  ++position_;
  return true;
}

std::optional<int> DrawingStringReader::optionalNumber() {
  const char first = peek();
  if (first != '+' && first != '-' && !isDigit(first)) return std::nullopt;
  const bool negative = first == '-';
  // Only a sign is taken here; a leading digit is left for the loop, which counts it.
  if (!isDigit(first)) ++position_;
  int digits = 0;
  int value = 0;
  // atEnd() skips blanks before each digit is looked at, so "1 2" reads as 12.
  while (!atEnd() && isDigit(text_[position_])) {
    value = value * 10 + (text_[position_] - '0');
    ++digits;
    ++position_;
    // Checked inside the loop so that value stops at six digits and cannot overflow an int,
    // however long the run of digits.
    if (digits > kMaxDigitsAtEnd) malformed();
  }
  if (digits == 0) malformed();
  // A fifth digit passes only if nothing but blanks follows: "12345" gives 12345, "12345,1" fails.
  if (digits > kMaxDigits && !atEnd()) malformed();
  return negative ? -value : value;
}

int DrawingStringReader::number() {
  const std::optional<int> value = optionalNumber();
  if (!value) malformed();
  return *value;
}

void DrawingStringReader::comma() {
  if (!take(',')) malformed();
}

}  // namespace jorp
