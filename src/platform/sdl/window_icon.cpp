// The hero's face, pixel by pixel, enlarged four times onto a transparent square.
#include "platform/sdl/window_icon.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace jorp {

namespace {

// H hair (brown), F face (light magenta), E eye (dark grey), P pupil (white), M mouth (red).
constexpr std::array<std::string_view, 12> kFace{
    "HHHHHHHHHHH",  //
    "HHHHHHHHHHH",  //
    "FFFFFFFFFFF",  //
    "EEEEEEEEEEE",  //
    "FEEPEFEEPEF",  //
    "FEEEEFEEEEF",  //
    "FFFFFFFFFFF",  //
    "FFFFFFFFFFF",  //
    "FFFFFFFFFFF",  //
    "FFFFFFFFFFF",  //
    "FMMMMMMMMMF",  //
    "FFFFFFFFFFF",  //
};

constexpr int kIconSize = 48;
constexpr int kEnlargement = 4;

// The PC colours of the face, as opaque ARGB.
std::uint32_t colourOf(char cell) {
  switch (cell) {
    case 'H':
      return 0xFFAA5500;
    case 'F':
      return 0xFFFF55FF;
    case 'E':
      return 0xFF555555;
    case 'P':
      return 0xFFFFFFFF;
    case 'M':
      return 0xFFAA0000;
    default:
      return 0x00000000;
  }
}

}  // namespace

SDL_Surface* createHeroIcon() {
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return nullptr;
  SDL_FillRect(icon, nullptr, 0);
  const int faceWidth = static_cast<int>(kFace[0].size()) * kEnlargement;
  const int faceHeight = static_cast<int>(kFace.size()) * kEnlargement;
  const int left = (kIconSize - faceWidth) / 2;
  const int top = (kIconSize - faceHeight) / 2;
  for (int row = 0; row < static_cast<int>(kFace.size()); ++row) {
    for (int column = 0; column < static_cast<int>(kFace[row].size()); ++column) {
      SDL_Rect cell{left + column * kEnlargement, top + row * kEnlargement, kEnlargement,
                    kEnlargement};
      SDL_FillRect(icon, &cell, colourOf(kFace[row][column]));
    }
  }
  return icon;
}

}  // namespace jorp
