/*
 * Keeps codes and cover flags in two parallel row-by-row arrays, edited together. Calls off the
 * grid change nothing, so before reset() sizes it no cell is touched. Edits raise changes_, which
 * view() passes on.
 */
#include "presentation/text_grid.h"

#include <algorithm>

namespace jorp {

namespace {
constexpr std::uint8_t kBlank = ' ';
}  // namespace

void TextGrid::reset(const ScreenMode& mode) {
  columns_ = mode.columns;
  rows_ = mode.rows;
  const auto cells = static_cast<std::size_t>(columns_) * rows_;
  codes_.assign(cells, kBlank);
  covered_.assign(cells, 0);
  rowStart_.resize(static_cast<std::size_t>(mode.height));
  // With 8-pixel cells and 80 columns, pixel row 17 gives 17 / 8 * 80 = 160, the third text row's
  // start.
  for (int y = 0; y < mode.height; ++y)
    rowStart_[static_cast<std::size_t>(y)] = y / mode.cellHeight * columns_;
  ++changes_;
}

void TextGrid::clear() {
  std::fill(codes_.begin(), codes_.end(), kBlank);
  std::fill(covered_.begin(), covered_.end(), std::uint8_t{0});
  ++changes_;
}

void TextGrid::put(int row, int column, std::uint8_t code) {
  if (!contains(row, column)) return;
  codes_[index(row, column)] = code;
  covered_[index(row, column)] = 0;
  ++changes_;
}

void TextGrid::invert(int row, int column) {
  if (!contains(row, column)) return;
  covered_[index(row, column)] ^= kInverted;
  ++changes_;
}

void TextGrid::scrollUp(int lastRow) {
  if (lastRow < 1 || lastRow > rows_) return;
  const auto width = static_cast<std::ptrdiff_t>(columns_);
  // Also the number of cells that move: 1920 for row 25 of 80 columns, none for row 1.
  const auto end = static_cast<std::ptrdiff_t>(index(lastRow, 1));
  std::copy(codes_.begin() + width, codes_.begin() + end + width, codes_.begin());
  std::copy(covered_.begin() + width, covered_.begin() + end + width, covered_.begin());
  std::fill_n(codes_.begin() + end, width, kBlank);
  std::fill_n(covered_.begin() + end, width, std::uint8_t{0});
  ++changes_;
}

CellCover TextGrid::cover() {
  // Counted in advance, because marks made through the returned pointers bypass this class.
  ++changes_;
  return {covered_.data(), rowStart_.data()};
}

ScreenText TextGrid::view() const {
  return {columns_, rows_, codes_.data(), covered_.data(), changes_};
}

}  // namespace jorp
