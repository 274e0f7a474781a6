// What one present() of the real platform costs: the frame converted to ARGB, uploaded,
// enlarged sharply, fitted smoothly and shown, for the frame sizes of the screen modes. The game
// presents at most once per display refresh while it draws, so this is the share of a refresh
// interval that showing the picture takes from the drawing. Needs a display (run it under Xvfb:
// xvfb-run -s "-screen 0 1920x1080x24" build/test/bench/present_cost).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "presentation/palette.h"

namespace {

void presentFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  try {
    jorp::SdlPlatform platform;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 251);
    const jorp::Frame frame{width, height, pixels.data(), &jorp::defaultVgaPalette(), {}};
    for (auto _ : state) {
      platform.present(frame);
      pixels[0] = static_cast<std::uint8_t>(pixels[0] + 1);
    }
  } catch (const jorp::DisplayUnavailable& failure) {
    state.SkipWithError(failure.what());
  }
}

BENCHMARK(presentFrame)
    ->Args({320, 200})
    ->Args({640, 350})
    ->Args({640, 480})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
