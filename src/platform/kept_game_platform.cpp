// Recording, replaying and the handover between them (kept_game_platform.h): the replay gives
// the game exactly the answers the real platform gave it, look by look, on a clock of its own.
#include "platform/kept_game_platform.h"

#include <algorithm>
#include <utility>

namespace jorp {

namespace {

// Each service costs the page a turn of its event loop (some milliseconds, more on a slow phone),
// so it comes seldom: a replay of the most keys a record holds gives the page a few turns.
constexpr std::size_t kKeysBetweenServices = 2048;

}  // namespace

KeptGamePlatform::KeptGamePlatform(Platform& real, std::optional<KeyRecord> record)
    : real_(real), store_(real.gameStore()) {
  if (record) {
    record_ = std::move(*record);
    live_.store(false);
  }
}

void KeptGamePlatform::present(const Frame& frame) {
  if (live_.load()) real_.present(frame);
}

std::optional<Text> KeptGamePlatform::takeKey() {
  if (!live_.load()) {
    if (replayed_ < record_.keys.size()) return replayKey();
    handOver();
    ++emptyLooks_;
    return std::nullopt;
  }
  return liveKey();
}

// A recorded key is taken after as many looks in vain as the game had before it, at its time.
std::optional<Text> KeptGamePlatform::replayKey() {
  const RecordedKey& key = record_.keys[replayed_];
  if (emptyLooks_ < key.emptyLooks) {
    ++emptyLooks_;
    return std::nullopt;
  }
  ++replayed_;
  emptyLooks_ = 0;
  virtualNow_ = std::max(virtualNow_, key.at);
  if (store_ != nullptr) writer_.add(key);
  // The real platform is serviced now and then (a page gets its turn: it answers, and keys
  // pressed meanwhile wait in its buffer for the handover), without waiting.
  if (replayed_ % kKeysBetweenServices == 0) real_.waitForEvent(real_.now());
  return key.key;
}

void KeptGamePlatform::handOver() {
  offset_.store((virtualNow_ - real_.now()).count());
  live_.store(true);
  if (audio_ != nullptr) realAudio_ = real_.openAudio(*audio_);
  if (typing_) real_.typingLine(true);
  if (typing_ && typedLine_) real_.typedLine(typedLine_->first, typedLine_->second);
  if (keyWait_ != KeyWait::choice) real_.keyWait(keyWait_);
  pending_ = real_.takeKey();
}

std::optional<Text> KeptGamePlatform::liveKey() {
  std::optional<Text> key = pending_ ? std::exchange(pending_, std::nullopt) : real_.takeKey();
  if (!key) {
    ++emptyLooks_;
    return std::nullopt;
  }
  // Past the longest record a game keeps, the record stays as it was at its last key: continued,
  // the game goes on from that screen rather than being lost (it is still forgotten at its end).
  if (store_ != nullptr && !ended_ && !full_ && !writer_.add({*key, now(), emptyLooks_}))
    full_ = true;
  emptyLooks_ = 0;
  return key;
}

void KeptGamePlatform::keyTaken(const ScreenText& screen) {
  if (!live_.load()) {
    if (replayed_ == record_.keys.size() && screenDigest(screen) != record_.screenDigest)
      throw RecordRefused{};
    return;
  }
  if (store_ == nullptr || ended_ || full_) return;
  writer_.setScreenDigest(screenDigest(screen));
  store_->keep(writer_.bytes());
}

void KeptGamePlatform::gameEnded() {
  // A game that was kept had not ended at its last key: a record that ends it on the way is not
  // one the game made. Past its last key the end is the game's own (the page was lost during the
  // thief alarm): the end's wait for a key hands over, and the player sees the last screen.
  if (!live_.load() && replayed_ < record_.keys.size()) throw RecordRefused{};
  ended_ = true;
  if (store_ != nullptr) store_->keep({});
}

void KeptGamePlatform::waitForEvent(Duration deadline) {
  if (live_.load()) {
    if (pending_) return;
    real_.waitForEvent(
        deadline == kForever ? kForever : subtractSaturated(deadline, Duration{offset_.load()}));
    return;
  }
  if (replayed_ == record_.keys.size()) {
    if (deadline != kForever) {
      virtualNow_ = std::max(virtualNow_, deadline);
      return;
    }
    // Nothing left to replay and nothing to wait for but a key: the real platform's. The wait
    // returns at once, so that the game shows the screen it reached before it waits again.
    handOver();
    return;
  }
  // A wait ends at its deadline, or when the next key is pressed; a key already due ends only a
  // wait for a key (it was pressed during a pause, which it did not cut short). A wait for a key
  // looks again after each of its wakes and changes nothing else, so the record's looks in vain
  // before the key are all this wait's: taken at once.
  const RecordedKey& next = record_.keys[replayed_];
  if (deadline == kForever) {
    emptyLooks_ = std::max(emptyLooks_, next.emptyLooks);
    virtualNow_ = std::max(virtualNow_, next.at);
    return;
  }
  virtualNow_ =
      std::max(virtualNow_, next.at > virtualNow_ ? std::min(deadline, next.at) : deadline);
}

std::uint64_t KeptGamePlatform::skipLooksInVain() {
  if (live_.load() || replayed_ == record_.keys.size()) return 0;
  const std::uint32_t due = record_.keys[replayed_].emptyLooks;
  if (emptyLooks_ >= due) return 0;
  return due - std::exchange(emptyLooks_, due);
}

Duration KeptGamePlatform::now() {
  if (!live_.load()) return virtualNow_;
  return addSaturated(real_.now(), Duration{offset_.load()});
}

bool KeptGamePlatform::openAudio(AudioSource& source) {
  if (live_.load()) return realAudio_ = real_.openAudio(source);
  // Silent while replaying: the tones run on the virtual clock alone, and the device is asked
  // for at the handover.
  audio_ = &source;
  source.noDevice();
  return true;
}

void KeptGamePlatform::closeAudio() {
  if (realAudio_) real_.closeAudio();
  realAudio_ = false;
  audio_ = nullptr;
}

void KeptGamePlatform::resumeAudio() {
  if (realAudio_) real_.resumeAudio();
}

void KeptGamePlatform::typingLine(bool typing) {
  typing_ = typing;
  if (!typing) typedLine_.reset();  // the line is done: the page's field is emptied
  if (live_.load()) real_.typingLine(typing);
}

void KeptGamePlatform::typedLine(const Text& line, std::size_t cursor) {
  if (live_.load()) {
    real_.typedLine(line, cursor);
    return;
  }
  typedLine_.emplace(line, cursor);
}

void KeptGamePlatform::keyWait(KeyWait wait) {
  keyWait_ = wait;
  if (live_.load()) real_.keyWait(wait);
}

}  // namespace jorp
