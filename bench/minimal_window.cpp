// The yardstick for the game's start-up: about the least an SDL program can do to show a line of
// text full-screen, as the game does (a full-screen window at the desktop's size, a 320 × 200
// picture with one line in the 8 × 8 glyphs, fitted 4:3 into the window), then wait for the quit
// request. bench/launch_time.sh starts it and the game alternately and times how long each takes
// to show its first line readably.
//   minimal_window [the line, default the dedication's first]
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "presentation/glyphs.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

std::vector<std::uint32_t> pictureWithLine(std::string_view line) {
  std::vector<std::uint32_t> argb(kWidth * kHeight, 0xFF000000u);
  for (std::size_t column = 0; column < line.size() && column < kWidth / 8; ++column) {
    const auto rows = jorp::glyphRows(8, static_cast<std::uint8_t>(line[column]));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if ((rows[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0)
          argb[static_cast<std::size_t>(y) * kWidth + column * 8 + x] = 0xFFFFFFFFu;
  }
  return argb;
}

void draw(SDL_Renderer* renderer, SDL_Texture* picture) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_Rect target{0, 0, width, width * 3 / 4};
  if (target.h > height) target = {0, 0, height * 4 / 3, height};
  target.x = (width - target.w) / 2;
  target.y = (height - target.h) / 2;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, picture, nullptr, &target);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view line = argc > 1 ? argv[1] : "Dit is het spannende en ontroerende";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 1;
  }
  // As large as the desktop, for where nobody honours the full-screen request.
  SDL_Rect bounds{0, 0, 640, 480};
  SDL_GetDisplayBounds(0, &bounds);
  SDL_Window* window = SDL_CreateWindow("minimal window", bounds.x, bounds.y, bounds.w, bounds.h,
                                        SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* picture = renderer != nullptr
                             ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                             : nullptr;
  if (picture == nullptr) {
    std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
    return 1;
  }
  const std::vector<std::uint32_t> argb = pictureWithLine(line);
  SDL_UpdateTexture(picture, nullptr, argb.data(), kWidth * 4);
  draw(renderer, picture);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT)
    if (event.type == SDL_WINDOWEVENT) draw(renderer, picture);
  SDL_Quit();
  return 0;
}
