// Lines, circle outlines and flood fills in a framebuffer. A line walks its longer axis one pixel
// per step and rounds the other; only the steps that can land on the raster are walked, so a line
// from far off the screen costs no more than one across it.
#include "presentation/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace jorp {

namespace {

int signOf(long long value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The steps k in 0..steps for which start + direction × k lies in 0..size − 1; empty when first
// is above last.
struct StepRange {
  long long first;
  long long last;
};

StepRange stepsInside(long long start, int direction, long long steps, int size) {
  if (direction > 0) return {std::max(0LL, -start), std::min(steps, size - 1 - start)};
  if (direction < 0) return {std::max(0LL, start - (size - 1)), std::min(steps, start)};
  if (start < 0 || start >= size) return {1, 0};
  return {0, steps};
}

}  // namespace

void drawLine(Framebuffer& pixels, PixelPoint from, PixelPoint to, std::uint8_t colour,
              CellCover cover) {
  auto plot = [&](int x, int y) {
    if (!pixels.contains(x, y)) return;
    pixels.plot(x, y, colour);
    cover.mark(x, y);
  };
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const long long steps = alongX ? std::llabs(dx) : std::llabs(dy);
  if (steps == 0) {
    plot(from.x, from.y);
    return;
  }
  const long long majorStart = alongX ? from.x : from.y;
  const long long minorStart = alongX ? from.y : from.x;
  const int majorDirection = signOf(alongX ? dx : dy);
  const int minorDirection = signOf(alongX ? dy : dx);
  const long long minorDistance = alongX ? std::llabs(dy) : std::llabs(dx);
  const int majorSize = alongX ? pixels.width() : pixels.height();

  const StepRange range = stepsInside(majorStart, majorDirection, steps, majorSize);
  for (long long k = range.first; k <= range.last; ++k) {
    // The minor coordinate at step k: k × minorDistance / steps, rounded half up.
    const long long minorOffset = (2 * k * minorDistance + steps) / (2 * steps);
    const long long major = majorStart + majorDirection * k;
    const long long minor = minorStart + minorDirection * minorOffset;
    const auto x = static_cast<int>(alongX ? major : minor);
    const auto y = static_cast<int>(alongX ? minor : major);
    plot(x, y);
  }
}

namespace {

// The outline of drawCircleOutline; when Covering, every plotted pixel also marks its text cell.
// Apart, so the circle demo's hundreds of circles a cycle pay for no test of whether to mark.
template <bool Covering>
void traceCircle(Framebuffer& pixels, PixelPoint centre, int radius, int aspect,
                 std::uint8_t colour, CellCover cover) {
  const int cx = centre.x;
  const int cy = centre.y;
  const auto width = static_cast<unsigned>(pixels.width());
  const auto height = static_cast<unsigned>(pixels.height());
  // Offsets are never negative, so the rounding division is a shift.
  auto squeeze = [aspect](int offset) { return (aspect * offset + 128) >> 8; };
  // The two points (cx - dx, row) and (cx + dx, row), each where it lies on the raster. The
  // demo draws hundreds of circles a cycle, mostly reaching off the screen: one row test serves
  // both points, and the unsigned comparisons catch both sides at once.
  auto plotPair = [&](int row, int dx) {
    if (static_cast<unsigned>(row) >= height) return;
    std::uint8_t* line = pixels.row(row);
    std::uint8_t* cells = nullptr;
    if constexpr (Covering) cells = cover.cells + cover.rowStart[row];
    if (static_cast<unsigned>(cx - dx) < width) {
      line[cx - dx] = colour;
      if constexpr (Covering) cells[(cx - dx) >> 3] = 1;
    }
    if (static_cast<unsigned>(cx + dx) < width) {
      line[cx + dx] = colour;
      if constexpr (Covering) cells[(cx + dx) >> 3] = 1;
    }
  };
  int x = 0;
  int y = radius;
  int d = 1 - radius;
  for (;;) {
    const int squeezedY = squeeze(y);
    const int squeezedX = squeeze(x);
    plotPair(cy + squeezedY, x);
    plotPair(cy - squeezedY, x);
    plotPair(cy + squeezedX, y);
    plotPair(cy - squeezedX, y);
    if (x >= y) break;
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

}  // namespace

void drawCircleOutline(Framebuffer& pixels, PixelPoint centre, int radius, int aspect,
                       std::uint8_t colour, CellCover cover) {
  if (cover.cells != nullptr)
    traceCircle<true>(pixels, centre, radius, aspect, colour, cover);
  else
    traceCircle<false>(pixels, centre, radius, aspect, colour, cover);
}

void floodFill(Framebuffer& pixels, PixelPoint start, std::uint8_t fill, std::uint8_t border,
               CellCover cover) {
  if (!pixels.contains(start.x, start.y) || pixels.at(start.x, start.y) == border) return;
  const int width = pixels.width();
  const int height = pixels.height();
  // Per pixel, 1 where the fill stops: the border, and what this fill has painted (the fill
  // colour cannot tell, the area may have had it). A row is set up when the fill first reaches
  // it, and rows are searched with memchr, not pixel by pixel: a fill costs little even where
  // every comparison is counted (the fuzzer's builds), however many a drawing string holds.
  std::vector<std::uint8_t> stops(static_cast<std::size_t>(width) * height);
  std::vector<bool> rowReady(static_cast<std::size_t>(height));
  // The first index from `from` to `last` in the row that holds `value`, or last + 1.
  auto find = [](const std::uint8_t* row, int from, int last, std::uint8_t value) {
    if (from > last) return last + 1;
    const void* found = std::memchr(row + from, value, static_cast<std::size_t>(last - from + 1));
    return found == nullptr ? last + 1
                            : static_cast<int>(static_cast<const std::uint8_t*>(found) - row);
  };
  auto stopsRow = [&](int y) {
    std::uint8_t* stop = stops.data() + static_cast<std::size_t>(y) * width;
    if (!rowReady[static_cast<std::size_t>(y)]) {
      rowReady[static_cast<std::size_t>(y)] = true;
      const std::uint8_t* row = pixels.row(y);
      for (int x = find(row, 0, width - 1, border); x < width;
           x = find(row, x + 1, width - 1, border))
        stop[x] = 1;
    }
    return stop;
  };
  // Span fill: paint the run through each seed, then seed each open run above and below it.
  std::vector<PixelPoint> seeds{start};
  while (!seeds.empty()) {
    const PixelPoint seed = seeds.back();
    seeds.pop_back();
    std::uint8_t* stop = stopsRow(seed.y);
    if (stop[seed.x] != 0) continue;
    int left = seed.x;
    while (left > 0 && stop[left - 1] == 0) --left;
    const int right = find(stop, seed.x, width - 1, 1) - 1;
    const auto length = static_cast<std::size_t>(right - left + 1);
    std::memset(stop + left, 1, length);
    std::memset(pixels.row(seed.y) + left, fill, length);
    cover.markRun(left, right, seed.y);
    for (int y : {seed.y - 1, seed.y + 1}) {
      if (y < 0 || y >= height) continue;
      const std::uint8_t* next = stopsRow(y);
      for (int x = find(next, left, right, 0); x <= right; x = find(next, x, right, 0)) {
        seeds.push_back({x, y});
        x = find(next, x, right, 1);
      }
    }
  }
}

}  // namespace jorp
