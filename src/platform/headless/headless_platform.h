// A platform without a screen or a device, for tests: a virtual clock that jumps forward when the
// game waits, a script of key presses each due at a virtual time, and every presented frame kept.
// Due keys go into the type-ahead buffer (key_buffer.h) under its rules, as on a real platform.
// A wait for a key when the script has none left ends the run with ScriptFinished, so a test
// can stop a scripted playthrough anywhere.
#pragma once

#include <deque>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/platform.h"

namespace jorp {

// Thrown when the game waits for a key that the script will never press.
struct ScriptFinished {};

// A game store in memory: what a test's platform keeps between runs.
class MemoryGameStore : public GameStore {
 public:
  std::vector<std::uint8_t> load() override { return bytes; }
  void keep(std::span<const std::uint8_t> kept) override { bytes.assign(kept.begin(), kept.end()); }
  std::vector<std::uint8_t> bytes;
};

// The text handed down with a frame (ScreenText), copied.
struct CapturedText {
  int columns = 0;
  int rows = 0;
  std::vector<std::uint8_t> codes;
  std::vector<std::uint8_t> covered;
  std::uint64_t changes = 0;
};

struct CapturedFrame {
  Duration time;
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
  Palette palette;
  CapturedText text;
};

class HeadlessPlatform : public Platform {
 public:
  // The key text (one character, or code 0 plus a scan code) is pressed at the virtual time
  // `at`, or at once when `at` has passed. Keys are pressed in the order they are scripted.
  void pressKey(Text keyText, Duration at = Duration{0});
  // Each character of the text as one key, all at the same time.
  void typeText(std::string_view characters, Duration at = Duration{0});
  // A patient player: each key is pressed a second after the game starts waiting for a key with
  // nothing else scripted, so every screen that waits is seen. Keys never pile up during pauses.
  void answerWaits(const std::vector<Text>& keys);

  const std::vector<CapturedFrame>& frames() const { return frames_; }
  std::size_t keysLeft() const { return script_.size() + buffer_.size() + answers_.size(); }

  // Moves the virtual clock on by d (keys that fall due are pressed).
  void advance(Duration d);

  void present(const Frame& frame) override;
  std::optional<Text> takeKey() override;
  void waitForEvent(Duration deadline) override;
  Duration now() override { return now_; }
  bool openAudio(AudioSource&) override { return false; }
  void closeAudio() override {}

  // Typing ends: the line is done, and is no longer shown as typed, as the page's field empties.
  void typingLine(bool typing) override {
    if (!typing) typedLine({}, 0);
  }
  void typedLine(const Text& line, std::size_t cursor) override {
    typedLine_ = line;
    typedCursor_ = cursor;
  }
  void keyWait(KeyWait wait) override { keyWait_ = wait; }
  // The line the game said was being typed, and its cursor, as they stood when the game last
  // waited for an event (so a run stopped in the wait still shows them).
  const Text& typedLine() const { return lineAtWait_; }
  std::size_t typedCursor() const { return cursorAtWait_; }
  // What the game waited for at its last wait for an event (a pause's too).
  KeyWait lastKeyWait() const { return lastKeyWait_; }
  // What the game says it waits for now.
  KeyWait keyWaitNow() const { return keyWait_; }

  // Keep frames or not (a long run need not keep every frame).
  void keepFrames(bool keep) { keepFrames_ = keep; }

  // Keeps games in this store (by default the platform keeps none, as the desktop).
  void keepGamesIn(MemoryGameStore* store) { store_ = store; }
  GameStore* gameStore() override { return store_; }

 private:
  struct ScriptedKey {
    Duration at;
    Text text;
  };
  void pressDueKeys();

  Duration now_{0};
  std::deque<ScriptedKey> script_;
  KeyBuffer buffer_;
  std::deque<Text> answers_;
  std::vector<CapturedFrame> frames_;
  bool keepFrames_ = true;
  Text typedLine_;
  std::size_t typedCursor_ = 0;
  Text lineAtWait_;
  std::size_t cursorAtWait_ = 0;
  KeyWait keyWait_ = KeyWait::choice;
  KeyWait lastKeyWait_ = KeyWait::choice;
  MemoryGameStore* store_ = nullptr;
};

}  // namespace jorp
