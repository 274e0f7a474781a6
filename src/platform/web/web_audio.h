// The page's audio for the tone generator: an audio node on the audio context the page opened,
// whose blocks the generator fills. A running audio context keeps the browser's audio threads busy
// even when it only plays silence, so after a long silence the audio is paused; whenever the game
// acts (draws, reads a key, waits) a few samples are rendered ahead to see whether the generator
// sounds again, and if it does, the audio goes on, those samples first, so nothing of the sound
// is lost.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace jorp {

class WebAudio {
 public:
  WebAudio() = default;
  ~WebAudio() { close(); }
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // Starts the node pulling from the source; its sample rate, or 0 when the page has no audio.
  int open(AudioSource& source);
  // After return the source is no longer called.
  void close();

  // While the audio is paused: starts it again if the generator sounds now.
  void wakeIfSounding();

  // One block for the node (the page calls it through jorp_web_render_audio); true when the audio
  // has been silent long enough to be paused.
  bool renderBlock(float* samples, int count);

 private:
  AudioSource* source_ = nullptr;
  int sampleRate_ = 0;
  std::vector<float> block_;
  std::vector<float> ahead_;  // rendered while paused, played first when the audio goes on
  int silentSamples_ = 0;
  bool paused_ = false;
};

}  // namespace jorp
