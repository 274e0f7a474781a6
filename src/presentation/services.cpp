#include "presentation/services.h"

namespace jorp {

Services::Services(Platform& p)
    : platform(p),
      display(p),
      console(display),
      sound(p, display),
      keyboard(p, console, sound),
      drawing(console) {}

void Services::endProgram() {
  platform.gameEnded();
  sound.silence();
  // On the old PC the last screen stayed in view after the program ended; a window that closed
  // at once would take it away unread. Keys typed before this point (during an alarm) do not
  // count.
  keyboard.discardWaitingKeys();
  keyboard.waitAnyKey(KeyWait::endOfRun);
  giveBackDisplay(0);
}

void Services::giveBackDisplay(int exitCode) {
  sound.silence();
  display.presentNow();
  throw ProgramEnd{exitCode};
}

void Services::endAfterFailure(const PresentationFailure& failure) {
  platform.gameEnded();
  if (console.column() != 1) console.newLine();
  console.printLine(failure.where.empty() ? failure.message
                                          : failure.message + " in " + failure.where);
  sound.silence();
  console.printLine("Hit any key to return to system");
  try {
    keyboard.waitAnyKey(KeyWait::endOfRun);
  } catch (const ProgramEnd& end) {
    // A window closed on the failure screen still ends the run as a failure.
    throw ProgramEnd{end.exitCode == 0 ? 1 : end.exitCode};
  }
  giveBackDisplay(1);
}

}  // namespace jorp
