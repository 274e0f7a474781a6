// Opening, closing and reopening the device. The first opening runs on a thread of its own; the
// game's thread touches the device only once that has finished. The audio thread only ever
// renders and, once the source says it is quiet, posts one event; the game's thread closes the
// device when it handles that event, after asking the source again with the callback held off,
// so a note queued in between is never lost.
#include "platform/sdl/sdl_audio.h"

#include <memory>
#include <mutex>

#include "platform/sdl/audio_close.h"

namespace jorp {

namespace {
constexpr Uint32 kNoEvent = static_cast<Uint32>(-1);
// About 21 ms at 48,000 samples a second: on a sound server the device keeps about this much
// queued, so a busy machine may hold up the audio thread that long without a gap in the sound.
// A tone still starts and stops at its own sample within a block.
constexpr Uint16 kBlockSamples = 1024;
}  // namespace

SdlAudio::SdlAudio() : quietEvent_(SDL_RegisterEvents(1)) {}

void SdlAudio::open(AudioSource& source) {
  close();
  source_ = &source;
  started_ = false;
}

// What the first opening's thread needs: everything it touches before it knows whether the
// opening was left behind (then it touches nothing of the SdlAudio again, which may be gone).
struct SdlAudio::FirstOpening {
  SdlAudio* audio;
  std::shared_ptr<OpeningState> state;
  SDL_AudioSpec wanted;
};

void SdlAudio::start() {
  if (source_ == nullptr || started_) return;
  started_ = true;
  opening_.store(true);
  openingState_ = std::make_shared<OpeningState>();
  auto* job = new FirstOpening{this, openingState_, wantedSpec()};
  // An SDL thread, not a std::thread: SDL keeps per-thread state (its error text) that only its
  // own threads free when they end.
  opener_ = SDL_CreateThread(openFirst, "jorp-audio-open", job);
  if (opener_ == nullptr) openFirst(job);
}

// On the opener's thread; the game's thread waits for opening_ to fall before it touches the
// device or the subsystem.
int SDLCALL SdlAudio::openFirst(void* data) {
  const std::unique_ptr<FirstOpening> job(static_cast<FirstOpening*>(data));
  const bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device = subsystem
                                       ? SDL_OpenAudioDevice(nullptr, 0, &job->wanted, &obtained,
                                                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE)
                                       : 0;
  const std::lock_guard lock(job->state->mutex);
  if (job->state->abandoned) return 0;  // the program ends without it; a new device stays paused
  SdlAudio& audio = *job->audio;
  audio.subsystem_ = subsystem;
  if (device != 0)
    audio.startDevice(device, obtained);
  else
    audio.source_->noDevice();
  audio.opening_.store(false);
  return 0;
}

void SdlAudio::joinOpener() {
  if (opener_ == nullptr) return;
  SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
}

// Whether the first opening is over (its thread then joined).
bool SdlAudio::finishOpening() {
  if (opening_.load()) return false;
  joinOpener();
  return true;
}

// Waits at most `patience` for the first opening to be over.
bool SdlAudio::finishOpeningWithin(std::chrono::milliseconds patience) {
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(patience.count());
  while (!finishOpening()) {
    if (SDL_GetTicks64() >= until) return false;
    SDL_Delay(2);
  }
  return true;
}

// The first opening hangs (a sound server that accepts and never answers): it is left behind,
// like a device that will not close, and the program ends without SDL's audio. False when it
// finished after all.
bool SdlAudio::abandonOpening() {
  const std::lock_guard lock(openingState_->mutex);
  if (!opening_.load()) return false;
  openingState_->abandoned = true;
  SDL_DetachThread(opener_);
  opener_ = nullptr;
  abandonAudioDevice();
  source_ = nullptr;
  return true;
}

void SdlAudio::close() {
  if (source_ == nullptr) return;
  if (!finishOpeningWithin(kAudioClosePatience) && abandonOpening()) return;
  joinOpener();
  closeDevice();
  source_ = nullptr;
  if (subsystem_ && !audioDeviceAbandoned()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlAudio::resume() {
  if (source_ == nullptr) return;
  // Before the first frame the device is not opened yet: start() opens it, sound queued or not.
  if (!started_ || !finishOpening() || !subsystem_) return;
  quietReported_.store(false);
  // Should the device not come back, the game plays on silently: its pauses run on the clock.
  if (device_.load() == 0 && !openDevice(0)) source_->noDevice();
}

bool SdlAudio::handle(const SDL_Event& event) {
  if (quietEvent_ == kNoEvent || event.type != quietEvent_) return false;
  if (finishOpening())
    stopIfQuiet();
  else
    quietReported_.store(false);  // asked again once the opening is over
  return true;
}

// A reopened device keeps the first one's rate (SDL converts if need be): the source renders at it.
SDL_AudioSpec SdlAudio::wantedSpec() {
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate_;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBlockSamples;
  wanted.callback = render;
  wanted.userdata = this;
  return wanted;
}

bool SdlAudio::openDevice(int allowedChanges) {
  const SDL_AudioSpec wanted = wantedSpec();
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
  if (device == 0) return false;
  startDevice(device, obtained);
  return true;
}

void SdlAudio::startDevice(SDL_AudioDeviceID device, const SDL_AudioSpec& obtained) {
  sampleRate_ = obtained.freq;
  quietReported_.store(false);
  source_->deviceStarting(sampleRate_);
  device_.store(device);
  SDL_PauseAudioDevice(device, 0);
}

void SdlAudio::closeDevice() {
  const SDL_AudioDeviceID device = device_.exchange(0);
  if (device == 0) return;
  // Waits for a running callback to finish, but not for a device stuck in its output.
  closeAudioDeviceWithin(device);
}

void SdlAudio::stopIfQuiet() {
  const SDL_AudioDeviceID device = device_.load();
  if (device == 0) return;
  SDL_LockAudioDevice(device);
  const bool quiet = source_->quiet();
  SDL_UnlockAudioDevice(device);
  if (quiet)
    closeDevice();
  else
    quietReported_.store(false);
}

void SDLCALL SdlAudio::render(void* self, Uint8* stream, int bytes) {
  auto& audio = *static_cast<SdlAudio*>(self);
  audio.source_->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
  if (audio.quietEvent_ == kNoEvent || !audio.source_->quiet()) return;
  if (audio.quietReported_.exchange(true)) return;
  SDL_Event event{};
  event.type = audio.quietEvent_;
  SDL_PushEvent(&event);
}

}  // namespace jorp
