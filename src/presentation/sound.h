// The sound service: music strings and tones queued for the one-voice tone generator, which
// plays on its own clock (the audio device, or the platform clock when there is none). Every
// pause of the game is a foreground wait on this clock.
#pragma once

#include <memory>
#include <string_view>

#include "platform/platform.h"
#include "presentation/display.h"

namespace jorp {

class Sound {
 public:
  Sound(Platform& platform, Display& display);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  void playMusic(std::string_view music);
  void playTone(int frequency, float duration);

  // Stops all sound at once and empties the queue.
  void silence();
  // Sounds the short bell of line entry, after the queue has played out; nothing while the last
  // bell still sounds.
  void bell();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace jorp
