// The window's icon: the hero's face as the game draws it. Its pixels are made at build time by
// tools/icongen.cpp, which runs the game's own drawing of the face, because the platform knows
// nothing of the game's drawings.
#pragma once

#include <SDL2/SDL_surface.h>

#include <cstdint>

namespace jorp {

// The face at its own size: width × height pixels as 0xAARRGGBB, transparent around it.
struct HeroFace {
  int width;
  int height;
  const std::uint32_t* argb;
};
HeroFace heroFace();

// A new 48 × 48 surface with the face; the caller frees it. nullptr if SDL has no memory.
SDL_Surface* createHeroIcon();

}  // namespace jorp
