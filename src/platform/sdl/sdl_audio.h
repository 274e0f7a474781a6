// The audio device: SDL's callback pulling mono float samples from the game's source. SDL 2 keeps
// a paused device's thread waking every few milliseconds to feed it silence, so while the source
// is quiet the device is closed instead, and opened again at the same rate as soon as sound is
// queued: a game that waits with nothing sounding wakes up for nothing.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>

#include "platform/platform.h"

namespace jorp {

class SdlAudio {
 public:
  // Needs SDL's event queue (the video subsystem) to be running.
  SdlAudio();
  ~SdlAudio() { close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device for the source and starts it; the sample rate, or 0 without a device.
  int open(AudioSource& source);
  // Closes the device for good; the source is no longer called.
  void close();
  // The source has sound queued: a device closed while it was quiet is opened again.
  void resume();
  // Whether the event is the audio thread's word that the source has gone quiet; the device is
  // then closed, unless sound was queued meanwhile.
  bool handle(const SDL_Event& event);

  // Whether the device is open and pulling samples.
  bool running() const { return device_ != 0; }
  // Whether a device did not close in time and was left behind: SDL's audio must then not be
  // quit (see audio_close.h).
  bool abandoned() const { return abandoned_; }

 private:
  static void SDLCALL render(void* self, Uint8* stream, int bytes);
  bool openDevice(int allowedChanges);
  void closeDevice();
  void stopIfQuiet();

  AudioSource* source_ = nullptr;
  int sampleRate_ = 48000;
  SDL_AudioDeviceID device_ = 0;
  Uint32 quietEvent_ = 0;
  std::atomic<bool> quietReported_{false};
  bool abandoned_ = false;
};

}  // namespace jorp
