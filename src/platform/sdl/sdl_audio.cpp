// Opening, closing and reopening the device. The audio thread only ever renders and, once the
// source says it is quiet, posts one event; the game's thread closes the device when it handles
// that event, after asking the source again with the callback held off, so a note queued in
// between is never lost.
#include "platform/sdl/sdl_audio.h"

#include "platform/sdl/audio_close.h"

namespace jorp {

namespace {
constexpr Uint32 kNoEvent = static_cast<Uint32>(-1);
constexpr Uint16 kBlockSamples = 256;  // about 5 ms: tones start and stop when they should
}  // namespace

SdlAudio::SdlAudio() : quietEvent_(SDL_RegisterEvents(1)) {}

int SdlAudio::open(AudioSource& source) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  source_ = &source;
  if (!openDevice(SDL_AUDIO_ALLOW_FREQUENCY_CHANGE)) {
    source_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  return sampleRate_;
}

void SdlAudio::close() {
  if (source_ == nullptr) return;
  closeDevice();
  source_ = nullptr;
  if (!abandoned_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::resume() {
  if (source_ == nullptr) return;
  quietReported_.store(false);
  // Should the device not come back, the game plays on silently: its pauses run on the clock.
  if (device_ == 0) openDevice(0);
}

bool SdlAudio::handle(const SDL_Event& event) {
  if (quietEvent_ == kNoEvent || event.type != quietEvent_) return false;
  stopIfQuiet();
  return true;
}

// A reopened device keeps the first one's rate (SDL converts if need be): the source renders at it.
bool SdlAudio::openDevice(int allowedChanges) {
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate_;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBlockSamples;
  wanted.callback = render;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
  if (device_ == 0) return false;
  sampleRate_ = obtained.freq;
  quietReported_.store(false);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::closeDevice() {
  if (device_ == 0) return;
  // Waits for a running callback to finish, but not for a device stuck in its output.
  if (!closeAudioDeviceWithin(device_)) abandoned_ = true;
  device_ = 0;
}

void SdlAudio::stopIfQuiet() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  const bool quiet = source_->quiet();
  SDL_UnlockAudioDevice(device_);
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
