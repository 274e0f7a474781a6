/*
 * Pixel work runs at once or waits in a queue, which is run in order before a frame or a look at
 * the pixels. A clear or mode change drops the queue. Frames go out only after a change and while
 * the platform shows them.
 */
#include "presentation/display.h"

#include "presentation/palette.h"

namespace jorp {

Display::Display(Platform& platform)
    : platform_(platform), mode_(findScreenMode(7)), palette_(&sixteenColourPalette()) {
  framebuffer_.resize(mode_->width, mode_->height);
  text_.reset(*mode_);
}

void Display::setMode(const ScreenMode& mode) {
  mode_ = &mode;
  palette_ = mode.colours == 256 ? &defaultVgaPalette() : &sixteenColourPalette();
  deferred_.clear();
  framebuffer_.resize(mode.width, mode.height);
  text_.reset(mode);
  changed_ = true;
}

void Display::paint(std::function<void(Framebuffer&)> work) {
  // Work already waiting makes newer work wait too, even once frames are shown again, so the order
  // holds.
  if (deferred_.empty() && platform_.showsFrames())
    work(framebuffer_);
  else
    deferred_.push_back(std::move(work));
}

void Display::paintAll(std::uint8_t colour) {
  deferred_.clear();
  paint([colour](Framebuffer& pixels) { pixels.fill(colour); });
}

void Display::paintDeferred() const {
  if (deferred_.empty()) return;
  // Moved out first: the work may look at the pixels itself.
  std::vector<std::function<void(Framebuffer&)>> work = std::move(deferred_);
  // A moved-from vector's content is unspecified; emptied, it lets a nested framebuffer() call
  // return at once.
  deferred_.clear();
  for (const auto& step : work) step(framebuffer_);
}

void Display::presentIfDue() {
  if (!changed_ || !platform_.showsFrames()) return;
  // Too early: changed_ stays set, so a later call still presents.
  if (platform_.now() - lastPresent_ < platform_.refreshInterval()) return;
  presentNow();
}

void Display::presentNow() {
  if (!changed_ || !platform_.showsFrames()) return;
  changed_ = false;
  paintDeferred();
  platform_.present(
      {framebuffer_.width(), framebuffer_.height(), framebuffer_.data(), palette_, text_.view()});
  lastPresent_ = platform_.now();
}

}  // namespace jorp
