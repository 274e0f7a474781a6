// The page's audio for the tone generator: an audio node on the audio context the page opened,
// whose blocks the generator fills (page/audio.js). The node is made only once the first frame is
// shown, and the game never waits for it: the generator's clock for a tune starts when the node
// really plays it (tone_output.h), however long the browser's audio takes to start. The node asks
// for blocks of 1024 samples, as the desktop's device does: an audio worklet ahead of time,
// keeping a tenth of a second queued on the audio thread, or where the browser has none a script
// processor as each block plays. Either way the generator sees a device that asks for its blocks
// before they play, at the page's own clock, and follows it as any device (device_clock.h); a
// sound that replaces queued silence starts the device's samples again.
// A fresh output may lose its first moment, so it names a warm-up when it starts. Once the game is
// quiet (ToneOutput::quiet) the page stops asking for blocks, as the desktop stops its device:
// the context keeps running, silent, at no cost to the main thread, so that a key's sound is heard
// at once. A tone queued again (resumeAudio) restarts the device's samples, with no warm-up while
// the context still runs. A running context keeps the browser's audio threads busy even when it
// only plays silence, so after a long silence the page pauses it; a tone then wakes it as a fresh
// output with its warm-up, and that tone's clock starts when the audio plays again.
#pragma once

#include <optional>
#include <vector>

#include "platform/audio_source.h"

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

  // A tone has been queued: paused audio starts again (the tone's clock starts when it plays),
  // and running audio that was quiet gives up the silence it holds.
  void resume();

  // One block for the node (the page calls it through jorp_web_render_audio), asked for at
  // `askedAt` on the page's clock, by a new node when `restarted` (the blocks before were not
  // played); true when the source is quiet, so the page may stop asking until resume().
  bool renderBlock(float* samples, int count, Duration askedAt, bool restarted);

  // While the generator renders: the time its block was asked for, which is the platform's
  // clock as the renderer sees it.
  std::optional<Duration> renderingTime() const { return renderingAt_; }

 private:
  AudioSource* source_ = nullptr;
  bool started_ = false;
  int sampleRate_ = 0;
  std::vector<float> block_;
  bool quiet_ = false;  // after the last block
  std::optional<Duration> renderingAt_;
};

}  // namespace jorp
