// The hero's face enlarged by a whole factor, with sharp pixels, onto a transparent square.
#include "platform/sdl/window_icon.h"

#include <algorithm>

namespace jorp {

namespace {
constexpr int kIconSize = 48;
}  // namespace

SDL_Surface* createHeroIcon() {
  const HeroFace face = heroFace();
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return nullptr;
  SDL_FillRect(icon, nullptr, 0);
  const int factor = std::max(1, std::min(kIconSize / face.width, kIconSize / face.height));
  const int left = (kIconSize - face.width * factor) / 2;
  const int top = (kIconSize - face.height * factor) / 2;
  for (int row = 0; row < face.height; ++row) {
    for (int column = 0; column < face.width; ++column) {
      SDL_Rect cell{left + column * factor, top + row * factor, factor, factor};
      SDL_FillRect(icon, &cell, face.argb[row * face.width + column]);
    }
  }
  return icon;
}

}  // namespace jorp
