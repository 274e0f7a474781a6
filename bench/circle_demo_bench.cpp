// How close the circle demo comes to the speed of bare circle drawing: one demo cycle (512
// circles through the console, the drawing service and the scene) beside a bare midpoint loop
// that plots the same points into a plain 320 × 200 byte array.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "run.h"
#include "shell/program_viewer.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kAspect = 213;

void plot(std::uint8_t* pixels, int x, int y, std::uint8_t colour) {
  if (static_cast<unsigned>(x) < kWidth && static_cast<unsigned>(y) < kHeight)
    pixels[y * kWidth + x] = colour;
}

void bareCircle(std::uint8_t* pixels, int cx, int cy, int r, std::uint8_t colour) {
  int x = 0;
  int y = r;
  int d = 1 - r;
  for (;;) {
    const int sy = (kAspect * y + 128) >> 8;
    const int sx = (kAspect * x + 128) >> 8;
    plot(pixels, cx + x, cy + sy, colour);
    plot(pixels, cx - x, cy + sy, colour);
    plot(pixels, cx + x, cy - sy, colour);
    plot(pixels, cx - x, cy - sy, colour);
    plot(pixels, cx + y, cy + sx, colour);
    plot(pixels, cx - y, cy + sx, colour);
    plot(pixels, cx + y, cy - sx, colour);
    plot(pixels, cx - y, cy - sx, colour);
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

// The first cycle of the demo: it is centred at (100, 100).
void BM_CircleDemoCycle(benchmark::State& state) {
  jorp::HeadlessPlatform platform;
  platform.keepFrames(false);
  jorp::Services services(platform);
  jorp::Run run(services);
  for (auto _ : state) {
    platform.typeText("x");  // typed ahead: the demo stops after one cycle
    benchmark::DoNotOptimize(jorp::circleDemo(run));
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_CircleDemoCycle)->Unit(benchmark::kMicrosecond);

void BM_BareMidpointLoop(benchmark::State& state) {
  std::vector<std::uint8_t> frame(kWidth * kHeight);
  for (auto _ : state) {
    for (int r = 0; r <= 255; ++r)
      bareCircle(frame.data(), 100, 100, r, static_cast<std::uint8_t>(r));
    for (int r = 255; r >= 0; --r)
      bareCircle(frame.data(), 100, 100, r, static_cast<std::uint8_t>(255 - r));
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_BareMidpointLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
