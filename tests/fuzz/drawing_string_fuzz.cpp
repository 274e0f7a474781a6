// Fuzzes drawString as the game calls it: the drawing-string reader, the pen's moves with scale
// and angle, lines clipped to the screen and flood fills, in one of the four screen modes (the
// first byte picks it). Every input must either draw or end in the failure path, within bounded
// time and memory however far off the screen it moves; afterwards the graphics cursor is still
// within the bounds the drawing keeps it to.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/headless_platform.h"
#include "presentation/console.h"
#include "presentation/display.h"
#include "presentation/drawing.h"
#include "presentation/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::array<int, 4> kModes = {7, 9, 12, 13};
  jorp::HeadlessPlatform platform;
  platform.keepFrames(false);
  jorp::Display display(platform);
  jorp::Console console(display);
  jorp::Drawing drawing(console);
  console.setScreenMode(kModes[data[0] % kModes.size()]);
  const std::string_view commands(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    drawing.drawString(commands);
  } catch (const jorp::PresentationFailure&) {
    // The failure path of the game: the message, then the program ends.
  }
  constexpr int kFarthest = 1 << 24;
  const jorp::GraphicsState& pen = console.graphics();
  if (std::abs(pen.x) > kFarthest || std::abs(pen.y) > kFarthest) std::abort();
  return 0;
}
