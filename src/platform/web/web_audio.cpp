// Opening the node, pausing it after a silence and waking it when a tone is queued again.
#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/web/web_page.h"

namespace jorp {

namespace {

// An audio block of 1024 samples (about 21 ms): small enough for tones to start when they should,
// large enough to be filled in time while the game draws.
constexpr int kBlock = 1024;

// Silence longer than every rest the game's tunes hold (the longest, a whole note, lasts 2.06 s)
// pauses the audio.
constexpr double kPauseAfterSeconds = 2.5;

// How far behind the clock the schedule is rendered: a block, and a little for the block's
// callback to come late.
constexpr auto kLagMargin = std::chrono::milliseconds(5);

bool silent(const float* samples, int count) {
  return std::all_of(samples, samples + count, [](float s) { return std::fabs(s) < 1e-5f; });
}

}  // namespace

void WebAudio::open(AudioSource& source) {
  close();
  source_ = &source;
  started_ = false;
}

void WebAudio::start() {
  if (source_ == nullptr || started_) return;
  started_ = true;
  block_.resize(kBlock);
  sampleRate_ = jorp_page_open_audio(this, block_.data(), kBlock);
  if (sampleRate_ <= 0) {
    sampleRate_ = 0;
    source_->noDevice();
    return;
  }
  lag_ = samplesTime(kBlock, sampleRate_) + kLagMargin;
  source_->deviceStarting(sampleRate_);
}

void WebAudio::close() {
  contextOffset_.reset();
  if (source_ == nullptr) return;
  if (sampleRate_ > 0) jorp_page_close_audio();
  source_ = nullptr;
  sampleRate_ = 0;
  silentSamples_ = 0;
  paused_ = false;
}

void WebAudio::resume() {
  if (!paused_ || source_ == nullptr || sampleRate_ == 0) return;
  paused_ = false;
  silentSamples_ = 0;
  jorp_page_resume_audio();
}

// The renderer's clock: when the block plays on the context's clock, moved onto the page's clock
// by the largest difference seen between the two when a block is asked for (a block is never
// asked for after it plays; one asked for late, while the main thread was busy, says nothing of
// when it plays), which is let go a little every block so that a context clock a hair fast is
// followed too; then a block behind, as above.
bool WebAudio::renderBlock(float* samples, int count, Duration playsAt, Duration calledAt) {
  if (source_ == nullptr || sampleRate_ == 0) {
    std::fill_n(samples, count, 0.0f);
    return false;
  }
  const Duration offset = calledAt - playsAt;
  const Duration block = samplesTime(count, sampleRate_);
  if (!contextOffset_ || offset > *contextOffset_)
    contextOffset_ = offset;
  else
    *contextOffset_ -= block / 1000;
  renderingTime_ = playsAt + *contextOffset_ - lag_;
  render(samples, count);
  // Once asked, the page is pausing the audio (blocks may still come meanwhile); only a wake
  // starts it again.
  if (paused_) return true;
  silentSamples_ = silent(samples, count) ? silentSamples_ + count : 0;
  paused_ = silentSamples_ >= kPauseAfterSeconds * sampleRate_;
  return paused_;
}

void WebAudio::render(float* samples, int count) {
  rendering_ = true;
  source_->render(samples, count);
  rendering_ = false;
}

}  // namespace jorp

// The audio node's block, filled by the game's tone generator; nonzero asks the page to pause.
// `playsAt` and `calledAt` in milliseconds: the block's time on the context's clock, the page's
// clock now (page/game_clock.js, which stands still while the page is hidden).
extern "C" EMSCRIPTEN_KEEPALIVE int jorp_web_render_audio(jorp::WebAudio* audio, float* samples,
                                                          int count, double playsAt,
                                                          double calledAt) {
  using Milliseconds = std::chrono::duration<double, std::milli>;
  const auto duration = [](double ms) {
    return std::chrono::duration_cast<jorp::Duration>(Milliseconds(ms));
  };
  return audio->renderBlock(samples, count, duration(playsAt), duration(calledAt)) ? 1 : 0;
}
