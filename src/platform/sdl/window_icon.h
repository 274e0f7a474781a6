// The window's icon: the hero's face as the game draws it (brown hair, a light-magenta face,
// dark eyes with white pupils, a red mouth), kept here as a little pixel pattern because the
// platform knows nothing of the game's drawings.
#pragma once

#include <SDL2/SDL_surface.h>

namespace jorp {

// A new 48 × 48 surface with the face; the caller frees it. nullptr if SDL has no memory.
SDL_Surface* createHeroIcon();

}  // namespace jorp
