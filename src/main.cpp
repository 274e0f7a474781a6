// The program: opens the real platform (a full-screen window, the keyboard, the audio device),
// plays the game on it and ends with the game's exit code: 0 at the game's ends and when the
// window is closed, 1 after a failure screen, 128 plus the signal's number after SIGTERM or
// SIGINT (termination.h). Without a display it says so in one line and exits with 1.
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "game.h"
#include "platform/sdl/audio_close.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/termination.h"

namespace {

int play() {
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

}  // namespace

int main() {
  // Before SDL starts, so that SDL leaves the signals to us (termination.h).
  jorp::watchForTermination();
  const int exitCode = play();
  if (jorp::audioDeviceAbandoned()) {
    // exit() would flush the stuck device's output and block in it (audio_close.h).
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(exitCode);
  }
  return exitCode;
}
