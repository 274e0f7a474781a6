#include "presentation/services.h"

namespace jorp {

Services::Services(Platform& p)
    : platform(p),
      display(p),
      console(display),
      sound(p, display),
      keyboard(p, console, sound),
      drawing(console) {}

void Services::endProgram(int exitCode) {
  sound.silence();
  display.presentNow();
  throw ProgramEnd{exitCode};
}

void Services::endAfterFailure(const PresentationFailure& failure) {
  if (console.column() != 1) console.newLine();
  console.printLine(failure.where.empty() ? failure.message
                                          : failure.message + " in " + failure.where);
  sound.silence();
  console.printLine("Hit any key to return to system");
  keyboard.waitKey();
  endProgram(1);
}

}  // namespace jorp
