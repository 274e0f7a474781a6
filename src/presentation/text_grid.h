// The text the console has printed, kept beside the pixels: one code page 437 code per cell of
// the current mode's text grid, and per cell whether it now shows something else (a drawing
// has covered it, or line entry's cursor inverts it) until a character is printed there again.
// It follows the pixels through printing, scrolling, clearing and mode switches; the display
// hands it to the platform with every frame, for a platform that offers the screen as text.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frame.h"
#include "platform/text.h"
#include "presentation/raster.h"
#include "presentation/screen_mode.h"

namespace jorp {

class TextGrid {
 public:
  // Every cell blank (a space) and uncovered, on the mode's grid.
  void reset(const ScreenMode& mode);
  void clear();

  // Rows and columns are 1-based, as the console's; cells off the grid are left out.
  void put(int row, int column, std::uint8_t code);
  // Line entry's cursor: exclusive-or, so a second call undoes the first.
  void invert(int row, int column);
  // Rows 2 to lastRow move up one; lastRow becomes blank. The rows below stay.
  void scrollUp(int lastRow);

  // Where a drawing's pixels mark the cells they land in as covered.
  CellCover cover();

  std::uint8_t code(int row, int column) const { return codes_[index(row, column)]; }
  bool covered(int row, int column) const { return covered_[index(row, column)] != 0; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // The text as the platform reads it with a frame; valid until the grid next changes.
  ScreenText view() const;

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * columns_ + (column - 1);
  }
  bool contains(int row, int column) const {
    return row >= 1 && row <= rows_ && column >= 1 && column <= columns_;
  }

  // The flags in covered_: drawn over (1, set by CellCover, which drops the cursor's flag: a cell
  // drawn over stays covered, cursor or not, until a character is printed in it), and inverted
  // by the cursor.
  static constexpr std::uint8_t kInverted = 2;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> codes_;
  std::vector<std::uint8_t> covered_;
  std::vector<int> rowStart_;  // per pixel row, the index of its text row's first cell
  std::uint64_t changes_ = 0;
};

}  // namespace jorp
