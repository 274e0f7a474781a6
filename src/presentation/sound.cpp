// The sound service: reads music strings and tones into the sound queue, starts the generator,
// and holds the game's thread where the music says so (a full queue, a foreground string, the
// bell). Every wait sleeps on the platform's event wait until the queue's clock says it is over;
// keys pressed meanwhile stay buffered. With an audio device the queue is also rendered as a
// square wave; without one the same schedule runs silently on the platform clock. A device that
// the platform stopped while nothing sounded is started again whenever a tone is queued, and the
// tones' clock starts when it plays them (see sound_queue.h); rests need no device, their time is
// the clock's.
#include "presentation/sound.h"

#include <algorithm>
#include <cmath>

#include "presentation/failure.h"
#include "presentation/music_string.h"
#include "presentation/sound_queue.h"
#include "presentation/tone_output.h"

namespace jorp {
namespace {

constexpr int kLowestToneHz = 37;
constexpr int kHighestToneHz = 32767;
constexpr double kUnitsPerClockTick = 22;   // 1/18.2 s of the old timer interrupt in 1/400 s
constexpr SoundEntry kBell{800, 90, true};  // about 0.15 s

}  // namespace

struct Sound::Impl {
  Impl(Platform& p, Display& d)
      : platform(p), display(d), output(queue, p), audioOpen(platform.openAudio(output)) {}
  ~Impl() {
    if (audioOpen) platform.closeAudio();
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // The present, with the queue moved on to it: the queue answers for it.
  Duration present() {
    const Duration now = platform.now();
    queue.advance(now);
    return now;
  }

  // Sleeps until `untilWhen` (one of the queue's wait conditions) gives nothing.
  template <typename Condition>
  void waitWhile(Condition untilWhen) {
    for (;;) {
      const std::optional<Duration> deadline = untilWhen(present());
      if (!deadline) return;
      display.presentNow();
      platform.waitForEvent(*deadline);
    }
  }

  void waitForNotes() {
    waitWhile([this](Duration now) { return queue.notesPlayedAt(now); });
  }

  // Queues the entry, waiting for room; a queue that has just become full starts an idle
  // generator, so that the game is not held by a queue that nothing empties.
  void enqueue(const SoundEntry& entry) {
    if (queue.full(present())) {
      start();
      waitWhile([this](Duration now) { return queue.roomAt(now); });
    }
    if (entry.frequency > 0) {
      if (audioOpen && output.mayPlay()) queue.awaitOutputFromNext(platform.now());
      toneQueued = true;
    }
    queue.add(entry, platform.now());
    if (queue.full(present())) start();
  }

  // Starts an idle generator on what is queued, and the audio device for any tone among it; a
  // run with tones starts its clock when the device plays it.
  void start() {
    queue.start(platform.now(), toneQueued && audioOpen && output.mayPlay());
    if (toneQueued && audioOpen) platform.resumeAudio();
    toneQueued = false;
  }

  Platform& platform;
  Display& display;
  MusicSettings settings;
  SoundQueue queue;
  ToneOutput output;
  const bool audioOpen;
  bool toneQueued = false;  // since the last start()
  Duration bellEnds{0};     // when the last bell has sounded
};

Sound::Sound(Platform& platform, Display& display)
    : impl_(std::make_unique<Impl>(platform, display)) {}

Sound::~Sound() = default;

void Sound::playMusic(std::string_view music) {
  try {
    readMusicString(music, impl_->settings, [this](const SoundEntry& e) { impl_->enqueue(e); });
  } catch (const PresentationFailure&) {
    // What was queued before the error plays on while the failure is shown.
    impl_->start();
    throw;
  }
  impl_->start();
  if (impl_->settings.playMode == PlayMode::Foreground) impl_->waitForNotes();
}

void Sound::playTone(int frequency, float duration) {
  // Rounded to even, as the old runtime rounded.
  if (!(duration >= 0) || std::nearbyint(static_cast<double>(duration)) >= 65536)
    illegalFunctionCall("playTone");
  if (duration == 0) {
    silence();
    return;
  }
  const double units = std::nearbyint(static_cast<double>(duration) * kUnitsPerClockTick);
  const int u = static_cast<int>(std::min(units, 65535.0));
  if (impl_->settings.playMode == PlayMode::Foreground) impl_->waitForNotes();
  if (frequency != 0 && (frequency < kLowestToneHz || frequency > kHighestToneHz))
    illegalFunctionCall("playTone");
  if (u == 0) return;
  impl_->enqueue({frequency, unitsToTicks(u), true});
  impl_->start();
}

void Sound::silence() {
  impl_->queue.clear();
  impl_->bellEnds = Duration{0};
}

// A bell while the last one still sounds is not rung: bells would otherwise pile up one after the
// other behind a flood of refused keys, and hold the game for as long as they all last while the
// keys typed meanwhile overflow the buffer. (A bell still waits for the music before it, as the
// old runtime's did.)
void Sound::bell() {
  if (impl_->platform.now() < impl_->bellEnds) return;
  impl_->waitWhile([this](Duration now) { return impl_->queue.playedOutAt(now); });
  impl_->enqueue(kBell);
  impl_->start();
  impl_->bellEnds = impl_->queue.playedOutAt(impl_->present()).value_or(Duration{0});
}

}  // namespace jorp
