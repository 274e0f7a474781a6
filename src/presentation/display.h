// The screen as the services see it: the current mode, its framebuffer, palette and text grid, and
// when to hand a frame (with its text) to the platform. Drawing marks the screen changed; frames go
// out before every wait and, while the game draws without waiting, at most once per display
// refresh.
#pragma once

#include <functional>
#include <vector>

#include "platform/platform.h"
#include "presentation/framebuffer.h"
#include "presentation/screen_mode.h"
#include "presentation/text_grid.h"

namespace jorp {

class Display {
 public:
  explicit Display(Platform& platform);

  // Switches the raster to the mode: every pixel colour 0, every cell blank, the mode's palette
  // loaded.
  void setMode(const ScreenMode& mode);
  const ScreenMode& mode() const { return *mode_; }

  // The pixels, with the console's deferred work done.
  Framebuffer& framebuffer() {
    paintDeferred();
    return framebuffer_;
  }
  const Framebuffer& framebuffer() const {
    paintDeferred();
    return framebuffer_;
  }

  // The console's pixel work: done at once while frames are shown, else kept until the pixels
  // are wanted (a frame, a drawing, a look at them), and dropped by the next clear, so that a
  // replay whose screens are cleared unseen costs no clearing or printing of pixels.
  void paint(std::function<void(Framebuffer&)> work);
  // All pixels the colour (a screen clear), by the same rule.
  void paintAll(std::uint8_t colour);
  const Palette& palette() const { return *palette_; }
  // What the console printed where (the console keeps it, drawings mark what they cover).
  TextGrid& text() { return text_; }
  const TextGrid& text() const { return text_; }

  // Whether the platform shows the frames (not while a kept game is replayed).
  bool shown() { return platform_.showsFrames(); }

  // Call after changing pixels.
  void touch() { changed_ = true; }

  // Presents if something changed and a refresh interval has passed since the last frame.
  void presentIfDue();
  // Presents if something changed, now (before sleeping, and at the end).
  void presentNow();

 private:
  Platform& platform_;
  const ScreenMode* mode_;
  const Palette* palette_;
  mutable Framebuffer framebuffer_;
  TextGrid text_;
  void paintDeferred() const;

  bool changed_ = true;
  Duration lastPresent_{0};
  mutable std::vector<std::function<void(Framebuffer&)>> deferred_;
};

}  // namespace jorp
