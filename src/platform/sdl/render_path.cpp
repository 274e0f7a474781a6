// The choice of the window's renderer from the video driver and the player's hints.
#include "platform/sdl/render_path.h"

#include <strings.h>

namespace jorp {

namespace {

bool equalsIgnoringCase(const char* text, const char* word) {
  return text != nullptr && strcasecmp(text, word) == 0;
}

// SDL's own reading of the hint: "0", "false" or "software" keep the window's surface off the GPU.
bool accelerationOff(const char* hint) {
  return hint != nullptr && (hint[0] == '0' || equalsIgnoringCase(hint, "false") ||
                             equalsIgnoringCase(hint, "software"));
}

}  // namespace

RenderPath chooseRenderPath(std::string_view videoDriver, const char* renderDriverHint,
                            const char* framebufferAccelerationHint) {
  if (videoDriver == "x11" && renderDriverHint == nullptr && framebufferAccelerationHint == nullptr)
    return {.software = true, .openGlWindow = false};
  // Only a software renderer on an unaccelerated surface never draws with OpenGL.
  const bool noOpenGl = equalsIgnoringCase(renderDriverHint, "software") &&
                        accelerationOff(framebufferAccelerationHint);
  return {.software = false, .openGlWindow = !noOpenGl};
}

}  // namespace jorp
