// The audio device: SDL's callback pulling mono float samples from the game's source. Opening it
// can take a while (SDL tries each of its audio drivers in turn, a sound server may be slow to
// answer or hang), so every opening runs on a thread of its own and the game never waits for
// one: the first once the first frame is on the screen, the later ones whenever sound is queued
// on a closed device. SDL 2 keeps a paused device's thread waking every few milliseconds to feed
// it silence, so while the source is quiet the device is closed instead: a game that waits with
// nothing sounding wakes up for nothing.
// Each bound is kAudioPatience (audio_close.h): an opening that has not finished by then is
// reported to the source as no device, so the game's sound runs on its own clock, silent, until
// the device comes; and the end of the program waits for an opening or a close no longer than
// that before leaving it behind.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <memory>
#include <optional>

#include "platform/audio_source.h"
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
  // Opens the device for the source the first time, unless that has been done already; after
  // that, notes an opening that takes too long. The platform calls it whenever it shows a frame
  // or the game waits.
  void start();
  // Closes the device for good; the source is no longer called.
  void close();
  // The source has sound queued: a device closed while it was quiet is opened again.
  void resume();
  // Whether the event is the audio thread's word that the source has gone quiet; the device is
  // then closed, unless sound was queued meanwhile.
  bool handle(const SDL_Event& event);

  // How long until the opening under way exceeds its patience; nothing when none is under way
  // or the source has heard already. A wait of the game's that ends later ends then instead,
  // since the sound's waits end earlier once the source has heard.
  std::optional<Duration> untilOpeningDue() const;

  // Whether the device is open and pulling samples.
  bool running() const { return device_.load() != 0; }
  // Whether the device is being opened.
  bool opening() const { return openingNow_.load(); }
  // Whether a device (or an opening) of this process did not finish in time and was left
  // behind: SDL's audio must then not be quit (see audio_close.h).
  bool abandoned() const { return audioDeviceAbandoned(); }

 private:
  struct Feed;
  struct Opening;

  static void SDLCALL render(void* feed, Uint8* stream, int bytes);
  static int SDLCALL runOpening(void* opening);
  void beginOpening(bool first);
  bool joinFinishedOpening();
  bool joinOpeningWithin(std::chrono::milliseconds patience);
  bool abandonOpening();
  void startDevice(SDL_AudioDeviceID device, const SDL_AudioSpec& obtained, Feed* feed);
  void closeDevice();
  void stopIfQuiet();

  AudioSource* source_ = nullptr;
  int sampleRate_ = 48000;
  Uint32 quietEvent_ = 0;
  std::atomic<SDL_AudioDeviceID> device_{0};
  Feed* feed_ = nullptr;  // the open device's
  // The opening under way (or finished and not yet joined), shared with its thread.
  std::shared_ptr<Opening> opening_;
  SDL_Thread* opener_ = nullptr;
  std::atomic<bool> openingNow_{false};
  Uint64 openingDue_ = 0;         // when the opening under way exceeds its patience (SDL ticks)
  bool openingReported_ = false;  // the source has heard that it did
  bool started_ = false;          // start() has run for this source
  bool subsystem_ = false;        // SDL's audio subsystem is up
};

}  // namespace jorp
