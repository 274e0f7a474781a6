// The page's events for the game: keys into the buffer as the page hands them over, a resize
// answered by drawing the picture again. The game's waits sleep in the browser's event loop (the
// compiler's asynchronous-call support unwinds the game's stack meanwhile and rewinds it after), so
// a waiting page costs no CPU. Drawing without a wait (the circle demo) hands control to the
// browser once a refresh of real time, so the page stays responsive and shows what was drawn; a
// hidden page holds the game in that turn until it shows again.
#include "platform/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/frame_pixels.h"
#include "platform/key_record.h"
#include "platform/key_wait.h"
#include "platform/picture_fit.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#include "platform/web/web_screen_text.h"

namespace jorp {

namespace {

// The largest picture to enlarge into: the limit below which every browser keeps a canvas.
constexpr int kLargestCanvas = 4096;

// The game's clock (jorp_page_now), which stands still while the page is hidden.
Duration sinceStart() {
  return std::chrono::duration_cast<Duration>(
      std::chrono::duration<double, std::milli>(jorp_page_now()));
}

// The page's real clock, which goes on while the page is hidden: the measure of how long the game
// has kept control.
Duration realTime() {
  return std::chrono::duration_cast<Duration>(
      std::chrono::duration<double, std::milli>(emscripten_get_now()));
}

// Milliseconds of the slice, rounded up so the wait never ends just before it.
double sleepMilliseconds(Duration slice) {
  return static_cast<double>(std::chrono::ceil<std::chrono::milliseconds>(slice).count());
}

}  // namespace

WebPlatform::WebPlatform() {
  jorp_page_attach(this, keyName_.data(), keyCode_.data(), kKeyNameSize);
  jorp_screen_text_attach();
  lastYield_ = realTime();
}

WebPlatform::~WebPlatform() {
  closeAudio();
  jorp_screen_text_detach();
  jorp_page_detach();
}

void WebPlatform::present(const Frame& frame) {
  handleEvents();
  framePixels(frame, PixelOrder::rgbaBytes, rgba_);
  frameWidth_ = frame.width;
  frameHeight_ = frame.height;
  jorp_page_show_frame(reinterpret_cast<const std::uint8_t*>(rgba_.data()), frame.width,
                       frame.height);
  redraw();
  showText(frame.text);
  audio_.start();
  yieldIfBusy();
}

void WebPlatform::showText(const ScreenText& text) {
  if (text.codes == nullptr || text.changes == textChanges_) return;
  textChanges_ = text.changes;
  jorp_screen_text_show(text.codes, text.covered, text.columns, text.rows);
}

void WebPlatform::redraw() {
  if (rgba_.empty()) return;
  int drawableWidth = 0, drawableHeight = 0;
  jorp_page_drawable_size(&drawableWidth, &drawableHeight);
  const PictureRect fit = fitFourByThree(drawableWidth, drawableHeight);
  const ScaleFactors factors =
      sharpScaleFactors(frameWidth_, frameHeight_, fit.width, fit.height, kLargestCanvas);
  jorp_page_draw_picture(fit.x, fit.y, fit.width, fit.height, frameWidth_ * factors.x,
                         frameHeight_ * factors.y);
}

std::optional<Text> WebPlatform::takeKey() {
  yieldIfBusy();
  handleEvents();
  return buffer_.take();
}

void WebPlatform::waitForEvent(Duration deadline) {
  // A wait whose deadline has passed does not sleep: a loop of them (a tune waiting for an output
  // that is held) still gives the browser its turns.
  yieldIfBusy();
  waitForKey(buffer_, deadline,
             {.now = [this] { return now(); },
              .service =
                  [this] {
                    audio_.start();
                    handleEvents();
                  },
              .sleep =
                  [this](Duration slice) {
                    jorp_page_sleep(slice == kForever ? -1.0 : sleepMilliseconds(slice));
                    lastYield_ = realTime();
                    handleEvents();
                  }});
}

// The audio's renderer asks for the time too, and sees when its block was asked for
// (web_audio.h).
Duration WebPlatform::now() {
  return audio_.renderingTime().value_or(sinceStart());
}

// The node is made once the first frame is shown (or the game first waits).
bool WebPlatform::openAudio(AudioSource& source) {
  audio_.open(source);
  return true;
}

void WebPlatform::closeAudio() {
  audio_.close();
}

void WebPlatform::resumeAudio() {
  audio_.resume();
}

void WebPlatform::typingLine(bool typing) {
  jorp_page_typing_line(typing ? 1 : 0);
}

bool WebPlatform::keyFromPage(char32_t character, int flags) {
  keyName_.back() = keyCode_.back() = '\0';
  const WebKeyEvent event{character,
                          keyName_.data(),
                          keyCode_.data(),
                          (flags & kWebKeyShift) != 0,
                          (flags & kWebKeyCtrl) != 0,
                          (flags & kWebKeyAlt) != 0};
  std::optional<Text> key = webKeyText(event);
  if (!key) return false;
  buffer_.add(std::move(*key), (flags & kWebKeyRepeat) != 0 ? KeyPress::repeat : KeyPress::first);
  return true;
}

void WebPlatform::typedLine(const Text& line, std::size_t cursor) {
  jorp_page_typed_line(reinterpret_cast<const std::uint8_t*>(line.data()),
                       static_cast<int>(line.size()), static_cast<int>(cursor));
}

void WebPlatform::keyWait(KeyWait wait) {
  jorp_page_key_wait(static_cast<int>(wait));
}

std::vector<std::uint8_t> WebGameStore::load() {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(jorp_page_kept_game_size()));
  if (!bytes.empty()) jorp_page_load_game(bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

void WebGameStore::keep(std::span<const std::uint8_t> bytes) {
  jorp_page_keep_game(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace jorp

// Whether the kept game the page offers (its loadGame) is a record the program would continue:
// the page asks before it offers "Verder spelen", from an instance of the program that runs no
// game, so the record's rules are written only here.
extern "C" EMSCRIPTEN_KEEPALIVE int jorp_web_record_check() {
  jorp::WebGameStore store;
  return jorp::readKeyRecord(store.load()).has_value() ? 1 : 0;
}

namespace jorp {

void WebPlatform::handleEvents() {
  if (jorp_page_take_resize() != 0) redraw();
}

// On the real clock, not the game's: the game's stands still while the page is hidden, and the
// turn that would show the page again would never come.
void WebPlatform::yieldIfBusy() {
  if (realTime() - lastYield_ < refreshInterval()) return;
  jorp_page_yield();
  lastYield_ = realTime();
}

}  // namespace jorp

// A key event from the page (jorp_page_attach): flags of WebKeyFlag's bits, Shift, Ctrl, the left
// Alt and a held key's repeat. Nonzero when it is a key of the game's, whose browser meaning the
// page then suppresses; it never waits, so the page may call it while the game sleeps.
extern "C" EMSCRIPTEN_KEEPALIVE int jorp_web_key(jorp::WebPlatform* platform, char32_t character,
                                                 int flags) {
  return platform->keyFromPage(character, flags) ? 1 : 0;
}

// The size of the sharp copy of a frame drawn into a target (the canvas's device pixels), as the
// picture fit enlarges it: the width times 65536 plus the height. Pure, so that the page may ask
// it after the run has ended too, when it draws the last picture again at the canvas's new size.
extern "C" EMSCRIPTEN_KEEPALIVE int jorp_web_sharp_size(int frameWidth, int frameHeight,
                                                        int targetWidth, int targetHeight) {
  const jorp::ScaleFactors factors = jorp::sharpScaleFactors(frameWidth, frameHeight, targetWidth,
                                                             targetHeight, jorp::kLargestCanvas);
  return frameWidth * factors.x * 65536 + frameHeight * factors.y;
}
