// SDL's events for the game: keys into the buffer, window events answered at once (the picture
// drawn again, full screen toggled), a closed window remembered until the game next reads a key
// or waits. The waits sleep in SDL_WaitEventTimeout, so a waiting game costs no CPU; the audio
// device is opened only after the first frame, and closed while nothing sounds (see
// sdl_audio.h), so nothing else wakes it either.
#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/game_title.h"
#include "platform/key_wait.h"
#include "platform/sdl/termination.h"

namespace jorp {

namespace {

// The kernel lets a sleep of t end as much as t/1000 late (t/200 in a niced process): 6 ms on the
// loading pause. A long sleep therefore stops short by more than that, and a second, short one
// finishes the wait.
constexpr auto kPreciseSleep = std::chrono::milliseconds(20);

// Milliseconds to sleep of the slice, rounded up so the wait never ends just before it.
int sleepMilliseconds(Duration slice) {
  if (slice > kPreciseSleep) slice -= slice / 128;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count());
}

// Only the video drivers that show something to a person: SDL would otherwise settle for an
// invisible off-screen one. A Wayland connection is tried only where a compositor announced
// itself (without one, the attempt prints its own complaint). A driver chosen in the
// environment is used as it is.
bool startVideo() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const bool hasWayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
  for (const char* driver : {"x11", "wayland", "KMSDRM"}) {
    if (std::string_view(driver) == "wayland" && !hasWayland) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  return false;
}

}  // namespace

SdlPlatform::SdlSession::SdlSession() {
  SDL_SetHint(SDL_HINT_APP_NAME, kGameTitle);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kGameTitle);
  // A game that waits for a key as long as the player likes should let the screen blank.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (!startVideo()) {
    SDL_Quit();
    throw DisplayUnavailable("no display to show the game on (start it in a graphical session)");
  }
}

SdlPlatform::SdlSession::~SdlSession() {
  if (keepAudio)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the process ends right after; it takes the rest along
  else
    SDL_Quit();
}

SdlPlatform::SdlPlatform() : screen_(std::make_unique<SdlScreen>()) {
  SDL_StartTextInput();
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ != static_cast<Uint32>(-1)) setTerminationWakeEvent(wakeEvent_);
}

SdlPlatform::~SdlPlatform() {
  setTerminationWakeEvent(0);
  closeAudio();
  session_.keepAudio = audio_.abandoned();
  screen_.reset();
}

void SdlPlatform::present(const Frame& frame) {
  handleEvents();
  // A new frame is drawn at the window's present size anyway; an unchanged one only when the
  // window asked for it.
  if (!screen_->show(frame) && redrawWanted_) screen_->redraw();
  redrawWanted_ = false;
  audio_.start();
}

std::optional<Text> SdlPlatform::takeKey() {
  handleWaitingEvents();
  throwIfClosed();
  return buffer_.take();
}

void SdlPlatform::waitForEvent(Duration deadline) {
  // An audio opening that exceeds its patience changes when the sound's waits end: the wait ends
  // then, with the opening given up for now (the start below), for the caller to work out its end
  // again.
  if (const std::optional<Duration> due = audio_.untilOpeningDue())
    deadline = std::min(deadline, now() + *due);
  waitForKey(buffer_, deadline,
             {.now = [this] { return now(); },
              .service =
                  [this] {
                    audio_.start();
                    handleWaitingEvents();
                    throwIfClosed();
                  },
              .sleep =
                  [this](Duration slice) {
                    SDL_Event event;
                    const int timeout = slice == kForever ? -1 : sleepMilliseconds(slice);
                    if (SDL_WaitEventTimeout(&event, timeout) == 0) return;
                    handle(event);
                    handleWaitingEvents();
                    throwIfClosed();
                  }});
  audio_.start();
}

Duration SdlPlatform::now() {
  return std::chrono::steady_clock::now() - start_;
}

// The device is opened once the first frame is shown (or the game first waits).
bool SdlPlatform::openAudio(AudioSource& source) {
  audio_.open(source);
  return true;
}

void SdlPlatform::closeAudio() {
  audio_.close();
}

void SdlPlatform::resumeAudio() {
  audio_.resume();
}

void SdlPlatform::handleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
}

void SdlPlatform::handleWaitingEvents() {
  handleEvents();
  if (redrawWanted_) {
    redrawWanted_ = false;
    screen_->redraw();
  }
}

void SdlPlatform::handle(const SDL_Event& event) {
  if (audio_.handle(event)) return;
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      for (Text& key : keys_.textInput(event.text.text))
        buffer_.add(std::move(key), keys_.textPress());
      break;
    case SDL_RENDER_DEVICE_RESET:
      screen_->recreateTextures();
      redrawWanted_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      redrawWanted_ = true;
      break;
    default:
      break;
  }
}

void SdlPlatform::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      screen_->updateRefreshInterval();
      redrawWanted_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      screen_->keepWithinLargestSize();
      redrawWanted_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      redrawWanted_ = true;
      break;
    default:
      break;
  }
}

void SdlPlatform::handleKeyDown(const SDL_KeyboardEvent& event) {
  const KeyPress press = event.repeat != 0 ? KeyPress::repeat : KeyPress::first;
  KeyDown key = keys_.keyDown(event.keysym.sym, event.keysym.scancode, event.keysym.mod, press);
  if (key.action == KeyAction::toggleFullScreen && press == KeyPress::first)
    screen_->toggleFullScreen();
  if (key.action == KeyAction::key) buffer_.add(std::move(key.text), press);
}

void SdlPlatform::throwIfClosed() const {
  if (const int signal = terminationSignal(); signal != 0) throw ProgramEnd{128 + signal};
  if (closed_) throw ProgramEnd{0};
}

}  // namespace jorp
