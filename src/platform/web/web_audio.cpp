// Opening the node, and starting its samples again when a tone is queued after a quiet.
#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>

#include "platform/web/web_page.h"

namespace jorp {

namespace {

using namespace std::chrono_literals;

// An audio block of 1024 samples (about 21 ms): small enough for tones to start when they should,
// large enough to be filled in time while the game draws.
constexpr int kBlock = 1024;

// A fresh browser output may drop a moment of its first blocks and settles its pace only after a
// while (Firefox may play its first tenth of a second a little slow): a tune waits that long
// after the output starts.
constexpr Duration kWarmUp = 250ms;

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
  source_->deviceStarting(sampleRate_, kWarmUp);
}

void WebAudio::close() {
  if (source_ == nullptr) return;
  if (sampleRate_ > 0) jorp_page_close_audio();
  source_ = nullptr;
  sampleRate_ = 0;
  quiet_ = false;
}

void WebAudio::resume() {
  if (source_ == nullptr || sampleRate_ == 0) return;
  // After a quiet block the page asks for no more: the device starts again, its warm-up paid
  // only when the page's context was paused and comes back as a fresh output.
  const bool wasQuiet = quiet_;
  quiet_ = false;
  const bool cold = jorp_page_resume_audio(wasQuiet ? 1 : 0) != 0;
  if (wasQuiet) source_->deviceStarting(sampleRate_, cold ? kWarmUp : Duration{0});
}

bool WebAudio::renderBlock(float* samples, int count, Duration askedAt, bool restarted) {
  if (source_ == nullptr || sampleRate_ == 0) {
    std::fill_n(samples, count, 0.0f);
    return false;
  }
  if (restarted) source_->deviceStarting(sampleRate_, kWarmUp);
  renderingAt_ = askedAt;
  source_->render(samples, count);
  renderingAt_.reset();
  quiet_ = source_->quiet();
  return quiet_;
}

}  // namespace jorp

// The audio node's block, filled by the game's tone generator; nonzero: the game is quiet.
// `askedAt` in milliseconds on the page's clock (page/game_clock.js, which stands still while the
// page is hidden).
extern "C" EMSCRIPTEN_KEEPALIVE int jorp_web_render_audio(jorp::WebAudio* audio, float* samples,
                                                          int count, double askedAt,
                                                          int restarted) {
  using Milliseconds = std::chrono::duration<double, std::milli>;
  const auto at = std::chrono::duration_cast<jorp::Duration>(Milliseconds(askedAt));
  return audio->renderBlock(samples, count, at, restarted != 0) ? 1 : 0;
}
