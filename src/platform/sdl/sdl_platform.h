// The desktop platform: SDL's window (see sdl_screen.h), its key events collected into a bounded
// buffer of key texts, a monotonic clock, an event wait that sleeps, and the audio device.
// Closing the window ends the run with exit code 0 at the next key read or wait.
#pragma once

#include <SDL2/SDL.h>

#include <chrono>
#include <memory>

#include "platform/key_buffer.h"
#include "platform/platform.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_screen.h"

namespace jorp {

class SdlPlatform : public Platform {
 public:
  // Opens the full-screen window; throws DisplayUnavailable when there is no display.
  SdlPlatform();
  // Gives the display back: closes the audio device and the window, quits SDL.
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void present(const Frame& frame) override;
  std::optional<Text> takeKey() override;
  void waitForEvent(Duration deadline) override;
  Duration now() override;
  bool openAudio(AudioSource& source) override;
  void closeAudio() override;
  void resumeAudio() override;
  Duration refreshInterval() override { return screen_->refreshInterval(); }

  // Whether the audio device is open and pulling samples (it is closed while nothing sounds).
  bool audioRunning() const { return audio_.running(); }
  // Whether the audio device is being opened (on a thread of its own).
  bool audioOpening() const { return audio_.opening(); }

 private:
  // SDL's own start and end, around the screen's lifetime.
  struct SdlSession {
    SdlSession();
    ~SdlSession();
    bool keepAudio = false;  // an audio device was abandoned: quitting SDL's audio would hang
  };

  // Handles every event that is waiting.
  void handleEvents();
  // The same, then draws the window again if one of them asked for it.
  void handleWaitingEvents();
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void handleKeyDown(const SDL_KeyboardEvent& event);
  // Ends the run when the window was closed or a termination signal came.
  void throwIfClosed() const;

  SdlSession session_;
  std::unique_ptr<SdlScreen> screen_;
  KeyTranslator keys_;
  KeyBuffer buffer_;
  bool closed_ = false;
  bool redrawWanted_ = false;
  Uint32 wakeEvent_ = 0;  // pushed by the termination watchdog; ends any wait
  SdlAudio audio_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace jorp
