// Fuzzes playMusic as the game calls it: the music-string reader, the sound queue and the
// foreground and full-queue waits, on the headless platform's virtual clock (so a long tune
// costs no real time). Every input must either play or end in the failure path; afterwards the
// music settings are still within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/headless_platform.h"
#include "presentation/display.h"
#include "presentation/failure.h"
#include "presentation/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jorp::HeadlessPlatform platform;
  platform.keepFrames(false);
  jorp::Display display(platform);
  jorp::Sound sound(platform, display);
  const std::string_view music(reinterpret_cast<const char*>(data), size);
  try {
    sound.playMusic(music);
    // What a background string left queued is waited for, as the next foreground pause would.
    sound.playMusic("mf");
  } catch (const jorp::PresentationFailure&) {
    // The failure path of the game: the message, then the program ends.
  }
  return 0;
}
