// Closing an audio device that may never let go. SDL_CloseAudioDevice waits for the device's
// thread, and a thread stuck in a blocked output (a sound server that hangs, a pipe nobody reads)
// never comes back; the close is then left to itself on a thread of its own, and the program
// goes on to its end without that device. The same patience bounds every opening (sdl_audio.h).
#pragma once

#include <SDL2/SDL.h>

#include <chrono>

namespace jorp {

// How long the game waits for an opening or a close: a moment.
inline constexpr std::chrono::milliseconds kAudioPatience{300};

// Closes the device; false when it had not closed within `patience` (it is then abandoned: SDL's
// audio must not be quit, since that would wait for the same thread).
bool closeAudioDeviceWithin(SDL_AudioDeviceID device,
                            std::chrono::milliseconds patience = kAudioPatience);

// Records that a device, or its opening, was left behind without closeAudioDeviceWithin.
void abandonAudioDevice();

// Whether any device was abandoned in this process. Its output may still hold buffered data
// (the disk driver writes through stdio): the process must then end with _exit, since exit()
// would flush that output and block in it too.
bool audioDeviceAbandoned();

}  // namespace jorp
