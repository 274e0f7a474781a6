// The page's audio for the tone generator: an audio node on the audio context the page opened,
// whose blocks the generator fills. The node is made only once the first frame is shown, and the
// game never waits for it: the generator's clock for a tune starts when the node really plays
// it (tone_output.h), however long the browser's audio takes to start. The browser asks for blocks
// four times as long as the desktop's, and a block is filled before it plays: a tone the game
// starts while one plays would lose its beginning. So the generator renders its schedule one block
// behind the clock (the sound comes that much later, and whole). The renderer's clock is the
// audio context's own (when each block plays), not the moment the page's busy main thread gets
// round to asking for it. A running audio context keeps the
// browser's audio threads busy even when it only plays silence, so after a long silence the audio
// is paused; it goes on when the game queues a tone again (resumeAudio), and that tone's clock
// starts when the audio plays again, so nothing of the sound is lost.
#pragma once

#include <optional>
#include <vector>

#include "platform/platform.h"

namespace jorp {

class WebAudio {
 public:
  WebAudio() = default;
  ~WebAudio() { close(); }
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // Remembers the source; start() opens its node.
  void open(AudioSource& source);
  // Once the first frame is shown: starts the node pulling from the source, and tells the source
  // its rate, or that the page has no audio. The source's clock starts when the node plays.
  void start();
  // After return the source is no longer called.
  void close();

  // A tone has been queued: paused audio starts again (the tone's clock starts when it plays).
  void resume();

  // One block for the node (the page calls it through jorp_web_render_audio); true when the audio
  // has been silent long enough to be paused.
  // `playsAt` is when the block plays on the audio context's own clock, `calledAt` the page's
  // clock now.
  bool renderBlock(float* samples, int count, Duration playsAt, Duration calledAt);

  // While the generator renders: the platform's clock as the renderer sees it (see web_audio.cpp).
  std::optional<Duration> renderingTime() const {
    return rendering_ ? std::optional<Duration>(renderingTime_) : std::nullopt;
  }

 private:
  void render(float* samples, int count);

  AudioSource* source_ = nullptr;
  bool started_ = false;
  int sampleRate_ = 0;
  std::vector<float> block_;
  int silentSamples_ = 0;
  bool paused_ = false;
  bool rendering_ = false;
  Duration lag_{0};
  std::optional<Duration> contextOffset_;  // the page's clock less the context's
  Duration renderingTime_{0};
};

}  // namespace jorp
