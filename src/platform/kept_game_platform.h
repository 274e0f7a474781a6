// Keeping a game and continuing it. This platform stands between the game and the real one. On a
// platform with a game store it records every key the game takes (key_record.h) and keeps the
// record after each; when the game ends, it forgets it. Given a kept record, it first replays it:
// the game runs on a virtual clock that jumps to each wait's end, takes the recorded keys at
// their times, and nothing is drawn or sounded; once the record's keys are all taken, the first
// look for another hands over to the real platform, with the screen the replay reached shown and
// the game clock going on from the replay's (a tune still playing sounds on). A replay whose last
// key is taken on another screen than the one recorded (a record from another story) throws
// RecordRefused before anything was shown, for the run to start afresh.
#pragma once

#include <atomic>
#include <optional>
#include <utility>

#include "platform/key_record.h"
#include "platform/platform.h"

namespace jorp {

// The kept record did not replay to the screen it recorded.
struct RecordRefused {};

class KeptGamePlatform : public Platform {
 public:
  // Plays live from the start, or first replays the record.
  KeptGamePlatform(Platform& real, std::optional<KeyRecord> record);

  // Whether the replay is still running (nothing shown yet).
  bool replaying() const { return !live_.load(); }
  // Whether the game has reached its end.
  bool ended() const { return ended_; }

  void present(const Frame& frame) override;
  std::optional<Text> takeKey() override;
  void waitForEvent(Duration deadline) override;
  Duration now() override;
  bool openAudio(AudioSource& source) override;
  void closeAudio() override;
  void resumeAudio() override;
  void typingLine(bool typing) override;
  void typedLine(const Text& line, std::size_t cursor) override;
  void keyWait(KeyWait wait) override;
  Duration refreshInterval() override { return real_.refreshInterval(); }
  bool showsFrames() override { return live_.load(); }
  std::uint64_t skipLooksInVain() override;
  void keyTaken(const ScreenText& screen) override;
  void gameEnded() override;

 private:
  std::optional<Text> replayKey();
  void handOver();
  std::optional<Text> liveKey();

  Platform& real_;
  GameStore* store_;  // of the real platform; none: nothing is recorded
  KeyRecord record_;
  std::size_t replayed_ = 0;  // keys of record_ taken so far
  std::atomic<bool> live_{true};
  // The game clock: the virtual one while replaying, then the real one plus this offset.
  Duration virtualNow_{0};
  std::atomic<Duration::rep> offset_{0};

  KeyRecordWriter writer_;
  std::uint32_t emptyLooks_ = 0;  // since the last key taken
  bool ended_ = false;
  bool full_ = false;  // the record holds the most keys a record may: kept as it stands
  // A key the real platform had waiting at the handover, taken at the next look so that the
  // screen the replay reached is shown first.
  std::optional<Text> pending_;

  AudioSource* audio_ = nullptr;  // asked for while replaying, opened at the handover
  bool realAudio_ = false;        // the real platform's device was asked for
  // What the game told the platform while replaying, told the real one at the handover.
  bool typing_ = false;
  std::optional<std::pair<Text, std::size_t>> typedLine_;
  KeyWait keyWait_ = KeyWait::choice;
};

}  // namespace jorp
