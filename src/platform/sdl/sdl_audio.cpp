// Opening, closing and reopening the device. Every opening runs on a thread of its own, which
// starts the device itself once SDL has it; the game's thread touches the device only once no
// opening is under way. The audio thread only ever renders and, once the source says it is quiet,
// posts one event; the game's thread closes the device when it handles that event, after asking
// the source again with rendering held off, so a note queued in between is never lost.
// A device's callback reads nothing but its own feed, and a closed device's feed has no source:
// a device whose thread was left behind stuck in its output renders silence if it ever comes
// back, and its feed is never freed.
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/sdl/audio_close.h"

namespace jorp {

namespace {
constexpr Uint32 kNoEvent = static_cast<Uint32>(-1);
// About 21 ms at 48,000 samples a second: on a sound server the device keeps about this much
// queued, so a busy machine may hold up the audio thread that long without a gap in the sound.
// A tone still starts and stops at its own sample within a block.
constexpr Uint16 kBlockSamples = 1024;
}  // namespace

// What one device's callback reads.
struct SdlAudio::Feed {
  std::mutex mutex;  // held while the source renders; closing takes the source away under it
  AudioSource* source = nullptr;
  Uint32 quietEvent = kNoEvent;
  std::atomic<bool> quietReported{false};
};

// One opening, shared by the game's thread and the opener's. Under the mutex the opener hands
// its result over, unless the game's thread has left the opening behind (the opener then
// touches nothing of the SdlAudio, which may be gone), and the game's thread tells the source
// of an opening that takes too long.
struct SdlAudio::Opening {
  std::mutex mutex;
  bool abandoned = false;
  SdlAudio* audio = nullptr;
  bool first = false;  // the subsystem comes up first, and the device may pick its own rate
  SDL_AudioSpec wanted{};
  Feed* feed = nullptr;
};

SdlAudio::SdlAudio() : quietEvent_(SDL_RegisterEvents(1)) {}

void SdlAudio::open(AudioSource& source) {
  close();
  source_ = &source;
  started_ = false;
}

void SdlAudio::start() {
  if (source_ == nullptr) return;
  if (!started_) {
    started_ = true;
    beginOpening(true);
    return;
  }
  joinFinishedOpening();
}

// A reopened device keeps the first one's rate (SDL converts if need be): the source renders at it.
void SdlAudio::beginOpening(bool first) {
  auto opening = std::make_shared<Opening>();
  opening->audio = this;
  opening->first = first;
  opening->feed = new Feed;
  opening->feed->source = source_;
  opening->feed->quietEvent = quietEvent_;
  SDL_AudioSpec& wanted = opening->wanted;
  wanted.freq = sampleRate_;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBlockSamples;
  wanted.callback = render;
  wanted.userdata = opening->feed;
  opening_ = opening;
  openingDue_ = SDL_GetTicks64() + static_cast<Uint64>(kAudioPatience.count());
  openingReported_ = false;
  openingNow_.store(true);
  auto* job = new std::shared_ptr<Opening>(std::move(opening));
  // An SDL thread, not a std::thread: SDL keeps per-thread state (its error text) that only its
  // own threads free when they end.
  opener_ = SDL_CreateThread(runOpening, "jorp-audio-open", job);
  if (opener_ == nullptr) runOpening(job);
}

// On the opener's thread.
int SDLCALL SdlAudio::runOpening(void* data) {
  const std::shared_ptr<Opening> opening =
      *std::unique_ptr<std::shared_ptr<Opening>>(static_cast<std::shared_ptr<Opening>*>(data));
  const bool subsystem = !opening->first || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_AudioSpec obtained{};
  const int allowedChanges = opening->first ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE : 0;
  const SDL_AudioDeviceID device =
      subsystem ? SDL_OpenAudioDevice(nullptr, 0, &opening->wanted, &obtained, allowedChanges) : 0;
  const std::lock_guard lock(opening->mutex);
  if (device == 0) delete opening->feed;  // no device will ever read it
  // Left behind, the program ends without it: a new device stays paused, its feed is kept.
  if (opening->abandoned) return 0;
  SdlAudio& audio = *opening->audio;
  if (opening->first) audio.subsystem_ = subsystem;
  if (device != 0)
    audio.startDevice(device, obtained, opening->feed);
  else
    audio.source_->noDevice();
  audio.openingNow_.store(false);
  return 0;
}

// On the thread that opened the device, before the game's thread may touch it.
void SdlAudio::startDevice(SDL_AudioDeviceID device, const SDL_AudioSpec& obtained, Feed* feed) {
  sampleRate_ = obtained.freq;
  // A desktop device plays its first block whole: a tune starts with it, with no warm-up.
  source_->deviceStarting(sampleRate_, Duration{0});
  feed_ = feed;
  device_.store(device);
  SDL_PauseAudioDevice(device, 0);
}

// Joins the thread of an opening that has finished; true when no opening is under way (then or
// before), false while one still is, never waiting for it. One that has taken longer than its
// patience is reported to the source as no device: the sound queued for it plays on its own
// clock, silent until the device comes.
bool SdlAudio::joinFinishedOpening() {
  if (openingNow_.load()) {
    if (!openingReported_ && SDL_GetTicks64() >= openingDue_) {
      openingReported_ = true;
      const std::lock_guard lock(opening_->mutex);
      if (openingNow_.load()) source_->noDevice();
    }
    return false;
  }
  if (opener_ != nullptr) {
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
  }
  opening_.reset();
  return true;
}

std::optional<Duration> SdlAudio::untilOpeningDue() const {
  if (!openingNow_.load() || openingReported_) return std::nullopt;
  const Uint64 now = SDL_GetTicks64();
  return std::chrono::milliseconds(openingDue_ > now ? openingDue_ - now : 0);
}

// Waits at most `patience` for the opening under way to finish, and joins its thread; false when
// it is still under way.
bool SdlAudio::joinOpeningWithin(std::chrono::milliseconds patience) {
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(patience.count());
  while (!joinFinishedOpening()) {
    if (SDL_GetTicks64() >= until) return false;
    SDL_Delay(2);
  }
  return true;
}

// The opening hangs (a sound server that accepts and never answers): it is left behind, like a
// device that will not close, and the program ends without SDL's audio. False when it finished
// after all.
bool SdlAudio::abandonOpening() {
  const std::lock_guard lock(opening_->mutex);
  if (!openingNow_.load()) return false;
  opening_->abandoned = true;
  SDL_DetachThread(opener_);
  opener_ = nullptr;
  abandonAudioDevice();
  source_ = nullptr;
  return true;
}

void SdlAudio::close() {
  if (source_ == nullptr) return;
  if (!joinOpeningWithin(kAudioPatience) && abandonOpening()) return;
  closeDevice();
  source_ = nullptr;
  if (subsystem_ && !audioDeviceAbandoned()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlAudio::resume() {
  if (source_ == nullptr) return;
  // Before the first frame the device is not opened yet: start() opens it, sound queued or not.
  // An opening under way starts the device when it has it.
  if (!started_ || !joinFinishedOpening() || !subsystem_) return;
  if (feed_ != nullptr)
    feed_->quietReported.store(false);
  else
    beginOpening(false);
}

bool SdlAudio::handle(const SDL_Event& event) {
  if (quietEvent_ == kNoEvent || event.type != quietEvent_) return false;
  if (joinFinishedOpening()) stopIfQuiet();
  return true;
}

// The source goes on rendering until the device's close, and renders nothing after it, also
// should the device's thread be left behind in its output and come back later.
void SdlAudio::closeDevice() {
  const SDL_AudioDeviceID device = device_.exchange(0);
  if (device == 0) return;
  Feed* feed = std::exchange(feed_, nullptr);
  {
    const std::lock_guard lock(feed->mutex);
    feed->source = nullptr;
  }
  if (closeAudioDeviceWithin(device)) delete feed;
}

void SdlAudio::stopIfQuiet() {
  if (feed_ == nullptr) return;
  bool quiet = false;
  {
    const std::lock_guard lock(feed_->mutex);
    quiet = feed_->source != nullptr && feed_->source->quiet();
  }
  if (quiet)
    closeDevice();
  else
    feed_->quietReported.store(false);
}

void SDLCALL SdlAudio::render(void* data, Uint8* stream, int bytes) {
  auto& feed = *static_cast<Feed*>(data);
  auto* samples = reinterpret_cast<float*>(stream);
  const int count = bytes / static_cast<int>(sizeof(float));
  std::unique_lock lock(feed.mutex);
  if (feed.source == nullptr) {
    std::fill_n(samples, count, 0.0f);
    return;
  }
  feed.source->render(samples, count);
  const bool quiet = feed.quietEvent != kNoEvent && feed.source->quiet();
  lock.unlock();
  if (!quiet || feed.quietReported.exchange(true)) return;
  SDL_Event event{};
  event.type = feed.quietEvent;
  SDL_PushEvent(&event);
}

}  // namespace jorp
