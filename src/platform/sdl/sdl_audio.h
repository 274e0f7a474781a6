// The audio device: SDL's callback pulling mono float samples from the game's source. Opening it
// can take a while (SDL tries each of its audio drivers in turn, a sound server may be slow to
// answer), so it is opened on a thread of its own once the first frame is on the screen: the
// picture never waits for the sound. SDL 2 keeps a paused device's thread waking every few
// milliseconds to feed it silence, so while the source is quiet the device is closed instead,
// and opened again at the same rate as soon as sound is queued: a game that waits with nothing
// sounding wakes up for nothing.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/platform.h"
#include "platform/sdl/audio_close.h"

namespace jorp {

class SdlAudio {
 public:
  // Needs SDL's event queue (the video subsystem) to be running.
  SdlAudio();
  ~SdlAudio() { close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Remembers the source; its device is opened by start().
  void open(AudioSource& source);
  // Opens the device for the source and starts it, on a thread of its own, unless that has been
  // done already. The platform calls it once the first frame is shown (or the game waits).
  void start();
  // Closes the device for good; the source is no longer called.
  void close();
  // The source has sound queued: a device closed while it was quiet is opened again.
  void resume();
  // Whether the event is the audio thread's word that the source has gone quiet; the device is
  // then closed, unless sound was queued meanwhile.
  bool handle(const SDL_Event& event);

  // Whether the device is open and pulling samples.
  bool running() const { return device_.load() != 0; }
  // Whether the device is still being opened for the first time.
  bool opening() const { return opening_.load(); }
  // Whether a device (or a first opening) of this process did not finish in time and was left
  // behind: SDL's audio must then not be quit (see audio_close.h).
  bool abandoned() const { return audioDeviceAbandoned(); }

 private:
  struct OpeningState {
    std::mutex mutex;
    bool abandoned = false;  // the game's thread no longer waits: the opener touches nothing
  };
  struct FirstOpening;

  static void SDLCALL render(void* self, Uint8* stream, int bytes);
  static int SDLCALL openFirst(void* job);
  bool finishOpening();
  bool finishOpeningWithin(std::chrono::milliseconds patience);
  bool abandonOpening();
  void joinOpener();
  SDL_AudioSpec wantedSpec();
  bool openDevice(int allowedChanges);
  void startDevice(SDL_AudioDeviceID device, const SDL_AudioSpec& obtained);
  void closeDevice();
  void stopIfQuiet();

  AudioSource* source_ = nullptr;
  int sampleRate_ = 48000;
  std::atomic<SDL_AudioDeviceID> device_{0};
  Uint32 quietEvent_ = 0;
  std::atomic<bool> quietReported_{false};
  SDL_Thread* opener_ = nullptr;
  std::shared_ptr<OpeningState> openingState_;
  std::atomic<bool> opening_{false};
  bool started_ = false;    // start() has run for this source
  bool subsystem_ = false;  // SDL's audio subsystem is up
};

}  // namespace jorp
