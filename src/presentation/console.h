// The text console: screen modes, the foreground colour, clearing, and printing texts with the
// fit rule, the deferred wrap and a scrolling viewport that spares the last row.
#pragma once

#include <string_view>

#include "presentation/display.h"
#include "presentation/graphics_state.h"

namespace jorp {

class Console {
 public:
  explicit Console(Display& display);

  void setScreenMode(int mode);
  void setColour(int colour);
  void clearScreen();
  void printText(std::string_view text);
  void printLine(std::string_view text);

  // Moves to the start of the next line, scrolling the viewport when on its last row.
  void newLine();

  // The cursor, 1-based; the column may be one past the last (a deferred wrap).
  int row() const { return row_; }
  int column() const { return column_; }
  void moveCursor(int row, int column);
  int foregroundColour() const { return foreground_; }

  // Paints one cell: the glyph in the foreground colour, the rest of the cell colour 0.
  void drawCharacter(int row, int column, unsigned char code);
  // Inverts the cell's pixels by exclusive-or with the foreground colour; the lower half only
  // when lowerHalf is set (line entry's cursor).
  void invertCell(int row, int column, bool lowerHalf);
  // Moves the pixels of the viewport up one text row; its last row becomes colour 0.
  void scrollViewport();
  int viewportLastRow() const { return mode().rows - 1; }

  const ScreenMode& mode() const { return display_.mode(); }
  Display& display() { return display_; }
  GraphicsState& graphics() { return graphics_; }

 private:
  void resetGraphics();
  // Writes one character at the cursor, wrapping first when the cursor is past the last column.
  void putCharacter(unsigned char code);

  Display& display_;
  GraphicsState graphics_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 15;
};

}  // namespace jorp
