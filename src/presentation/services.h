// One run's presentation services, built once and passed by reference to every scene. Several
// runs can live side by side (tests do); nothing here is global.
#pragma once

#include "platform/platform.h"
#include "presentation/console.h"
#include "presentation/display.h"
#include "presentation/drawing.h"
#include "presentation/failure.h"
#include "presentation/keyboard.h"
#include "presentation/random.h"
#include "presentation/sound.h"

namespace jorp {

class Services {
 public:
  explicit Services(Platform& platform);

  // The regular end of the program: silences the sound, keeps the last screen in view until a
  // key pressed from now on (or the window's close), then ends the run with exit code 0.
  [[noreturn]] void endProgram();

  // The failure screen: the message and where it happened, then the key that ends the run
  // (with a non-zero exit code: this is not a regular end).
  [[noreturn]] void endAfterFailure(const PresentationFailure& failure);

  Platform& platform;
  Display display;
  Console console;
  Sound sound;
  Keyboard keyboard;
  Drawing drawing;
  RandomNumbers random;

 private:
  // Silences the sound, presents the last screen and ends the run with the exit code.
  [[noreturn]] void giveBackDisplay(int exitCode);
};

}  // namespace jorp
