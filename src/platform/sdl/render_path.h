// Which of SDL's ways of drawing the game's window to use. On X11 the game draws with SDL's
// software renderer into the window's own surface, which reaches the X server through shared
// memory: the game's pictures change a few times a second at most, and an OpenGL context (on a
// machine without a GPU, Mesa's software rasteriser) costs far more in start-up time, memory,
// threads and CPU per frame than it saves. Elsewhere (Wayland, the console's KMSDRM) SDL's
// default renderer stays. A renderer or framebuffer choice the player made through SDL's hints
// in the environment (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION) is always kept.
#pragma once

#include <string_view>

namespace jorp {

struct RenderPath {
  // Ask for the software renderer on the window's surface, framebuffer acceleration off; SDL's
  // default renderer if that fails.
  bool software = false;
  // Create the window ready for OpenGL, so that SDL need not build it a second time when an
  // OpenGL renderer (or texture framebuffer) comes to draw in it.
  bool openGlWindow = true;

  bool operator==(const RenderPath&) const = default;
};

// The path for the video driver SDL runs (SDL_GetCurrentVideoDriver) and the two hints as SDL
// reads them (null when unset).
RenderPath chooseRenderPath(std::string_view videoDriver, const char* renderDriverHint,
                            const char* framebufferAccelerationHint);

}  // namespace jorp
