// The web platform: the page's canvas (every frame at 4:3, enlarged by whole factors with sharp
// pixels, then fitted smoothly) with the screen's text beside it (web_screen_text.h), the keyboard
// events the page hands over as they come, into the type-ahead buffer (key_buffer.h), the page's
// clock, waits that sleep in the browser's event loop without spinning, and an audio node on the
// audio context the page opened when the player started the game (web_audio.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/platform.h"
#include "platform/web/web_audio.h"

namespace jorp {

// The page's storage for the kept game (page/kept_game.js).
class WebGameStore : public GameStore {
 public:
  std::vector<std::uint8_t> load() override;
  void keep(std::span<const std::uint8_t> bytes) override;
};

class WebPlatform : public Platform {
 public:
  // Takes over the page's canvas and keyboard.
  WebPlatform();
  // Gives them back: closes the audio node and stops listening; the last picture stays.
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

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
  GameStore* gameStore() override { return &store_; }

  // A key event from the page, as it comes (also while the game sleeps): the name and place it
  // wrote into keyName_ and keyCode_, with the flags of jorp_web_key. Into the type-ahead
  // buffer, whose rules decide what it keeps; whether the event is a key of the game's at all.
  bool keyFromPage(char32_t character, int flags);

 private:
  // A resize the page saw is drawn at once.
  void handleEvents();
  // Hands the page the frame's text when it changed.
  void showText(const ScreenText& text);
  // The last frame again, fitted to the canvas's present size.
  void redraw();
  // Hands control to the browser when the game has kept it too long (drawing without a wait).
  void yieldIfBusy();

  KeyBuffer buffer_;
  static constexpr int kKeyNameSize = 32;
  std::array<char, kKeyNameSize> keyName_{};
  std::array<char, kKeyNameSize> keyCode_{};
  std::vector<std::uint32_t> rgba_;  // the last frame
  int frameWidth_ = 0, frameHeight_ = 0;
  std::uint64_t textChanges_ = 0;  // of the last text handed to the page
  Duration lastYield_{0};
  WebAudio audio_;
  WebGameStore store_;
};

}  // namespace jorp
