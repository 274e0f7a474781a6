// SIGTERM and SIGINT: the program ends within a second of either, at any point, and exits with
// 128 plus the signal's number, as shells expect. SDL's own handlers (which would turn the signal
// into a quit request, seen only once the window exists) are switched off; ours only notes the
// signal and wakes a watchdog thread. The watchdog wakes the game's event wait, so the game ends
// the regular way (sound silenced, window closed); should that not happen within a moment (the
// display connection does not answer, the audio device is stuck), it ends the process itself.
// A signal is the process's business, so this one piece of state is the process's too.
#pragma once

#include <SDL2/SDL.h>

namespace jorp {

// Installs the handlers and starts the watchdog; call first thing, before SDL is started.
void watchForTermination();

// The signal that asked the program to end, or 0.
int terminationSignal();

// The SDL event the watchdog pushes to wake the game's event wait (0: none, SDL is not running).
// Once it has returned, the watchdog pushes no other: SDL may be quit right after setting 0.
void setTerminationWakeEvent(Uint32 type);

}  // namespace jorp
