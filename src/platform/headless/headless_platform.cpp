/*
 * Stands in for keyboard, clock and screen without real time passing. Scripted keys move from
 * script_ to buffer_ once the virtual clock reaches them, and takeKey hands them out from there.
 * The clock moves only in advance and waitForEvent.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>

namespace jorp {

void HeadlessPlatform::pressKey(Text keyText, Duration at) {
  script_.push_back({at, std::move(keyText)});
  pressDueKeys();
}

void HeadlessPlatform::typeText(std::string_view characters, Duration at) {
  for (char c : characters) script_.push_back({at, Text(1, c)});
  pressDueKeys();
}

void HeadlessPlatform::answerWaits(const std::vector<Text>& keys) {
  answers_.insert(answers_.end(), keys.begin(), keys.end());
}

void HeadlessPlatform::advance(Duration d) {
  now_ = addSaturated(now_, d);
  pressDueKeys();
}

// Only the front key is examined, so script order wins over time: a key for 5 s followed by one
// for 2 s gives both at 5 s.
void HeadlessPlatform::pressDueKeys() {
  while (!script_.empty() && script_.front().at <= now_) {
    buffer_.add(std::move(script_.front().text), KeyPress::first);
    script_.pop_front();
  }
}

void HeadlessPlatform::present(const Frame& frame) {
  if (!keepFrames_) return;
  const auto* begin = frame.pixels;
  const ScreenText& text = frame.text;
  // The frame only points at its pixels and text, so both are copied to outlast the call.
  const std::size_t cells = static_cast<std::size_t>(text.columns) * text.rows;
  CapturedText copy{text.columns, text.rows, {}, {}, text.changes};
  if (cells > 0) {
    copy.codes.assign(text.codes, text.codes + cells);
    copy.covered.assign(text.covered, text.covered + cells);
  }
  frames_.push_back({now_, frame.width, frame.height,
                     std::vector<std::uint8_t>(begin, begin + frame.width * frame.height),
                     *frame.palette, std::move(copy)});
}

std::optional<Text> HeadlessPlatform::takeKey() {
  pressDueKeys();
  return buffer_.take();
}

void HeadlessPlatform::waitForEvent(Duration deadline) {
  // Only a key pressed since the last look ends the wait early: keys typed ahead and still
  // waiting in the buffer must not cut a pause short.
  const std::size_t waiting = buffer_.size();
  // Recorded before the throw below can end the run.
  lastKeyWait_ = keyWait_;
  lineAtWait_ = typedLine_;
  cursorAtWait_ = typedCursor_;
  pressDueKeys();
  if (buffer_.size() > waiting) return;
  // Only an endless wait with no key left anywhere draws an answer. At 10 s it is scheduled for 11
  // s, which then becomes the wake-up time.
  if (deadline == kForever && script_.empty() && buffer_.empty() && !answers_.empty()) {
    script_.push_back({now_ + std::chrono::seconds(1), std::move(answers_.front())});
    answers_.pop_front();
  }
  Duration wakeUp = deadline;
  if (!script_.empty()) wakeUp = std::min(wakeUp, script_.front().at);
  if (wakeUp == kForever) throw ScriptFinished{};
  // A deadline already past leaves the clock where it is.
  now_ = std::max(now_, wakeUp);
  pressDueKeys();
}

}  // namespace jorp
