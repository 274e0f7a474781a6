/*
 * Each change to the picture is made twice, once as a pixel step given to the display and once in
 * display_.text(), and is followed by touch(). Printing runs from printText through putCharacter,
 * which wraps first when the cursor is past the last column, to drawCharacter. The cursor and the
 * foreground colour are shared by all of this, while a mode change or a clear puts the cursor back
 * at row 1, column 1 and resets the graphics state.
 */
#include "presentation/console.h"

#include <algorithm>
#include <cstring>

#include "presentation/failure.h"
#include "presentation/glyphs.h"

namespace jorp {

Console::Console(Display& display) : display_(display) {
  resetGraphics();
}

// Reads the current mode and foreground_, so setScreenMode must set both before calling it, or the
// centre and the pen colour would be the old mode's.
void Console::resetGraphics() {
  graphics_.x = mode().centreX();
  graphics_.y = mode().centreY();
  graphics_.penColour = foreground_;
  graphics_.resetSettings();
}

void Console::setScreenMode(int number) {
  const ScreenMode* next = findScreenMode(number);
  if (next == nullptr) illegalFunctionCall("setScreenMode");
  // Choosing the mode already in use keeps the cursor, the colour and the graphics state.
  if (next == &mode()) return;
  display_.setMode(*next);
  row_ = 1;
  column_ = 1;
  foreground_ = 15;
  resetGraphics();
}

void Console::setColour(int colour) {
  if (colour < 0 || colour >= mode().colours) illegalFunctionCall("setColour");
  // The graphics pen keeps its own colour until the next resetGraphics.
  foreground_ = colour;
}

void Console::clearScreen() {
  display_.paintAll(0);
  display_.text().clear();
  display_.touch();
  row_ = 1;
  column_ = 1;
  resetGraphics();
}

void Console::printText(std::string_view text) {
  const int room = mode().columns - (column_ - 1);
  // With 80 columns and the cursor at 71 there is room for 10: ten characters stay and leave the
  // column at 81, eleven start on a new line. At column 1 a longer text wraps character by
  // character instead.
  if (static_cast<int>(text.size()) > room && column_ != 1) newLine();
  for (char c : text) putCharacter(static_cast<unsigned char>(c));
}

void Console::printLine(std::string_view text) {
  printText(text);
  newLine();
}

void Console::putCharacter(unsigned char code) {
  if (column_ > mode().columns) newLine();
  drawCharacter(row_, column_, code);
  ++column_;
}

void Console::newLine() {
  column_ = 1;
  // With 25 rows the viewport ends at row 24, so from there the text moves up and the cursor
  // stays. A cursor placed on row 25 also scrolls the rows above it and stays on 25.
  if (row_ >= viewportLastRow())
    scrollViewport();
  else
    ++row_;
}

void Console::moveCursor(int row, int column) {
  row_ = row;
  column_ = column;
}

namespace {

// Each glyph row's eight bits spread to eight pixel masks (0xff where the bit is set, leftmost
// pixel first), so a cell row is written as one word: printing is the hot path of every scene.
const std::array<std::uint64_t, 256>& spreadBits() {
  static const std::array<std::uint64_t, 256> table = [] {
    std::array<std::uint64_t, 256> t{};
    for (unsigned bits = 0; bits < 256; ++bits) {
      std::array<std::uint8_t, 8> bytes{};
      for (unsigned x = 0; x < 8; ++x) bytes[x] = (bits & (0x80u >> x)) ? 0xff : 0;
      // Copying the bytes keeps the leftmost pixel at the lowest address, whatever the machine's
      // byte order.
      std::memcpy(&t[bits], bytes.data(), bytes.size());
    }
    return t;
  }();
  return table;
}

}  // namespace

void Console::drawCharacter(int row, int column, unsigned char code) {
  const ScreenMode& m = mode();
  if (row < 1 || row > m.rows || column < 1 || column > m.columns) return;
  // Packed with the mode into the 16 bytes a deferred step holds without allocating.
  const std::uint32_t cell =
      static_cast<std::uint32_t>(row) | static_cast<std::uint32_t>(column) << 8 |
      static_cast<std::uint32_t>(code) << 16 | static_cast<std::uint32_t>(foreground_ & 0xff) << 24;
  // The step may run later, so the cell and its colour are taken by value now; the mode is held by
  // reference and must outlive the step.
  display_.paint([&m, cell](Framebuffer& pixels) {
    const int cellRowAt = static_cast<int>(cell & 0xff);
    const int cellColumn = static_cast<int>(cell >> 8 & 0xff);
    const auto glyphCode = static_cast<unsigned char>(cell >> 16);
    const auto colour = static_cast<std::uint8_t>(cell >> 24);
    std::span<const std::uint8_t> glyph = glyphRows(m.cellHeight, glyphCode);
    const int left = (cellColumn - 1) * m.cellWidth;
    const int top = (cellRowAt - 1) * m.cellHeight;
    if (m.cellWidth == 8) {
      const std::array<std::uint64_t, 256>& spread = spreadBits();
      // The product repeats the colour in all eight bytes: colour 5 gives 0x0505050505050505, and
      // the mask leaves 5 or 0 in each pixel.
      const std::uint64_t colours = colour * 0x0101010101010101ull;
      for (int y = 0; y < m.cellHeight; ++y) {
        const std::uint64_t cellRow = spread[glyph[static_cast<std::size_t>(y)]] & colours;
        std::memcpy(pixels.row(top + y) + left, &cellRow, sizeof cellRow);
      }
    } else {
      for (int y = 0; y < m.cellHeight; ++y) {
        std::uint8_t* out = pixels.row(top + y) + left;
        const unsigned bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < m.cellWidth; ++x) out[x] = (bits & (0x80u >> x)) ? colour : 0;
      }
    }
  });
  display_.text().put(row, column, code);
  display_.touch();
}

void Console::invertCell(int row, int column, bool lowerHalf) {
  const ScreenMode& m = mode();
  if (row < 1 || row > m.rows || column < 1 || column > m.columns) return;
  const auto colour = static_cast<std::uint8_t>(foreground_);
  display_.paint([&m, row, column, lowerHalf, colour](Framebuffer& pixels) {
    const int left = (column - 1) * m.cellWidth;
    const int top = (row - 1) * m.cellHeight;
    for (int y = lowerHalf ? m.cellHeight / 2 : 0; y < m.cellHeight; ++y) {
      std::uint8_t* out = pixels.row(top + y) + left;
      // A second call with the same colour restores the cell: 7 ^ 15 is 8, and 8 ^ 15 is 7 again.
      for (int x = 0; x < m.cellWidth; ++x) out[x] = static_cast<std::uint8_t>(out[x] ^ colour);
    }
  });
  display_.text().invert(row, column);
  display_.touch();
}

void Console::scrollViewport() {
  const ScreenMode& m = mode();
  const int viewportBottom = viewportLastRow() * m.cellHeight;  // first pixel row below it
  display_.paint([&m, viewportBottom](Framebuffer& pixels) {
    const std::size_t rowBytes = static_cast<std::size_t>(m.width);
    // Going from the top down, each row is read before it is overwritten. With 25 rows of 16
    // pixels, rows 16 to 383 move to 0 to 367, 368 to 383 are cleared, and 384 onwards stay.
    for (int y = 0; y + m.cellHeight < viewportBottom; ++y)
      std::memcpy(pixels.row(y), pixels.row(y + m.cellHeight), rowBytes);
    for (int y = viewportBottom - m.cellHeight; y < viewportBottom; ++y)
      std::memset(pixels.row(y), 0, rowBytes);
  });
  display_.text().scrollUp(viewportLastRow());
  display_.touch();
}

}  // namespace jorp
