// The game's window and how a frame appears in it: full screen at the desktop's resolution or a
// resizable window, the picture at 4:3 with black bars, enlarged by whole factors with sharp
// pixels and then fitted smoothly. The last frame is kept, so the window can be drawn again
// whenever the system asks (exposed, resized, toggled) and never shows garbage, and so that a
// frame identical to it is not drawn and presented a second time.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/platform.h"

namespace jorp {

// There is no display to show the game on (or it refused a window).
struct DisplayUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SdlScreen {
 public:
  // Needs SDL's video subsystem; throws DisplayUnavailable.
  SdlScreen();
  ~SdlScreen();
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Draws and presents the frame; false, doing nothing, when it is the picture already shown.
  bool show(const Frame& frame);
  // The last frame again, fitted to the drawable the window has now.
  void redraw();
  // After the renderer lost its textures.
  void recreateTextures();
  void toggleFullScreen();

  // The refresh interval of the display the window is on (kUsualRefreshInterval when it does not
  // say).
  Duration refreshInterval() const { return refreshInterval_; }
  // After the window moved to another display.
  void updateRefreshInterval();
  // After the window's size changed: one made larger than the largest it may be (about twice
  // the largest display; the system's GL driver crashed at 32767 × 32767) is made that size.
  void keepWithinLargestSize();

 private:
  void createWindow(bool openGl);
  // SDL's software renderer first when asked (see render_path.h), else (or if that fails) SDL's
  // default one.
  void createRenderer(bool software);
  void ensureFrameTexture(int width, int height);
  void ensureSharpTexture(int width, int height);
  // The picture to copy into `target`: the frame enlarged by whole factors.
  SDL_Texture* sharpPicture(SDL_Rect& target);
  void destroyTextures();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTexture_ = nullptr;  // the frame at its own size
  SDL_Texture* sharpTexture_ = nullptr;  // enlarged by whole factors, nearest neighbour
  int frameWidth_ = 0, frameHeight_ = 0;
  int sharpWidth_ = 0, sharpHeight_ = 0;
  int maxTextureSize_ = 4096;
  bool fullScreen_ = true;
  SDL_Point windowedSize_{640, 480};
  SDL_Point largestSize_{8192, 8192};
  Duration refreshInterval_ = kUsualRefreshInterval;
  std::vector<std::uint32_t> argb_;      // the last frame, for drawing it again
  std::vector<std::uint32_t> nextArgb_;  // the frame coming, to compare with the last
};

}  // namespace jorp
