// What an audio device pulls its samples from.
#pragma once

#include "platform/duration.h"

namespace jorp {

// Fills sample buffers for the audio device. render() runs on the audio thread.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // The platform's word, before the first render() of each start of its device: the device's
  // sample rate, and how long after its start the device may still lose or slow its first
  // samples (a browser's fresh output does; a desktop device does not): a run waiting for the
  // device starts no earlier. From the thread that starts the device.
  virtual void deviceStarting(int sampleRate, Duration warmUp) = 0;
  // The platform's word that no device came (opening it failed): the source's clock must not
  // wait for one. From the thread that opens the device.
  virtual void noDevice() {}
  virtual void render(float* samples, int count) = 0;
  // True when render() has been giving only silence for a while and will go on doing so until
  // more sound is queued: a platform may then stop its device until resumeAudio(). Called on the
  // audio thread after render(), or elsewhere while render() cannot run.
  virtual bool quiet() { return false; }
};

}  // namespace jorp
