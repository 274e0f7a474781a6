// The program: opens the real platform (a full-screen window, the keyboard, the audio device),
// plays the game on it and ends with the game's exit code. Without a display it says so in one
// line and exits with 1.
#include <cstdio>
#include <exception>

#include "game.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  try {
    jorp::SdlPlatform platform;
    // The platform outlives the run: the last frame has been presented when it gives the
    // display back, on leaving this block.
    return jorp::runGame(platform);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "grote-jorp: %s\n", failure.what());
    return 1;
  }
}
