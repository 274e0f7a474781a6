// The window, its renderer and the two-step scaling: nearest neighbour by whole factors into a
// render-target texture, then a linear fit of that texture into the 4:3 rectangle, the same two
// steps whichever renderer draws them (see render_path.h). The drawable's size is asked for on
// every draw, because a full-screen request may not be honoured (no window manager, a tiling one)
// and the window may be any size. A frame identical to the one shown is not drawn again.
#include "platform/sdl/sdl_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/frame_pixels.h"
#include "platform/game_title.h"
#include "platform/picture_fit.h"
#include "platform/sdl/render_path.h"
#include "platform/sdl/window_icon.h"

namespace jorp {

namespace {

std::string sdlError(const char* what) {
  return std::string(what) + " (" + SDL_GetError() + ")";
}

// The window after leaving full screen: the largest 4:3 multiple of 320 × 240 that takes at
// most about 85% of the desktop, and never less than 640 × 480.
SDL_Point windowedSize(const SDL_DisplayMode& desktop) {
  int factor = 2;
  while (320 * (factor + 1) * 100 <= desktop.w * 85 && 240 * (factor + 1) * 100 <= desktop.h * 85)
    ++factor;
  return {320 * factor, 240 * factor};
}

// About twice the largest display in each direction: room for a window spread over several
// displays, not for one that would take gigabytes of frame buffers.
SDL_Point largestWindowSize(const SDL_Rect& firstDisplay) {
  SDL_Point largest{firstDisplay.w, firstDisplay.h};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
    largest.x = std::max(largest.x, bounds.w);
    largest.y = std::max(largest.y, bounds.h);
  }
  return {2 * largest.x, 2 * largest.y};
}

// SDL's software renderer among its drivers (-1, SDL's choice, if it has none).
int softwareRendererIndex() {
  for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && info.name != nullptr &&
        std::string_view(info.name) == "software")
      return index;
  }
  return -1;
}

}  // namespace

SdlScreen::SdlScreen() {
  const char* videoDriver = SDL_GetCurrentVideoDriver();
  const RenderPath path = chooseRenderPath(videoDriver != nullptr ? videoDriver : "",
                                           SDL_GetHint(SDL_HINT_RENDER_DRIVER),
                                           SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION));
  createWindow(path.openGlWindow);
  createRenderer(path.software);
  SDL_ShowCursor(SDL_DISABLE);
  updateRefreshInterval();
  redraw();
}

SdlScreen::~SdlScreen() {
  destroyTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlScreen::createWindow(bool openGl) {
  SDL_DisplayMode desktop{};
  SDL_Rect bounds{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || SDL_GetDisplayBounds(0, &bounds) != 0)
    throw DisplayUnavailable(sdlError("the display has no desktop mode"));
  windowedSize_ = windowedSize(desktop);
  largestSize_ = largestWindowSize(bounds);
  // Already as large as the desktop, so that where nobody honours the full-screen request the
  // window still covers the screen and is the size SDL believes it is.
  const Uint32 flags =
      SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (openGl)
    window_ = SDL_CreateWindow(kGameTitle, bounds.x, bounds.y, bounds.w, bounds.h,
                               flags | SDL_WINDOW_OPENGL);
  // Without OpenGL (no driver for it) the renderer that comes finds another way, or none.
  if (window_ == nullptr)
    window_ = SDL_CreateWindow(kGameTitle, bounds.x, bounds.y, bounds.w, bounds.h, flags);
  if (window_ == nullptr) throw DisplayUnavailable(sdlError("cannot open the game's window"));
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SDL_SetWindowMaximumSize(window_, largestSize_.x, largestSize_.y);
  if (SDL_Surface* icon = createHeroIcon()) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
}

void SdlScreen::createRenderer(bool software) {
  if (software) {
    // The surface goes to the X server as it is (shared memory), not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, softwareRendererIndex(), SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) throw DisplayUnavailable(sdlError("cannot draw in the game's window"));
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
}

void SdlScreen::destroyTextures() {
  if (sharpTexture_ != nullptr) SDL_DestroyTexture(sharpTexture_);
  if (frameTexture_ != nullptr) SDL_DestroyTexture(frameTexture_);
  sharpTexture_ = frameTexture_ = nullptr;
  sharpWidth_ = sharpHeight_ = 0;
}

void SdlScreen::recreateTextures() {
  destroyTextures();
  const int width = frameWidth_, height = frameHeight_;
  frameWidth_ = frameHeight_ = 0;
  if (argb_.empty()) return;
  ensureFrameTexture(width, height);
  if (frameTexture_ != nullptr) SDL_UpdateTexture(frameTexture_, nullptr, argb_.data(), width * 4);
}

void SdlScreen::ensureFrameTexture(int width, int height) {
  if (frameTexture_ != nullptr && width == frameWidth_ && height == frameHeight_) return;
  if (frameTexture_ != nullptr) SDL_DestroyTexture(frameTexture_);
  frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, width, height);
  if (frameTexture_ != nullptr) SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
  frameWidth_ = width;
  frameHeight_ = height;
}

void SdlScreen::ensureSharpTexture(int width, int height) {
  if (sharpTexture_ != nullptr && width == sharpWidth_ && height == sharpHeight_) return;
  if (sharpTexture_ != nullptr) SDL_DestroyTexture(sharpTexture_);
  sharpTexture_ = nullptr;
  sharpWidth_ = sharpHeight_ = 0;
  if (!SDL_RenderTargetSupported(renderer_)) return;
  sharpTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    width, height);
  if (sharpTexture_ == nullptr) return;
  SDL_SetTextureScaleMode(sharpTexture_, SDL_ScaleModeLinear);
  sharpWidth_ = width;
  sharpHeight_ = height;
}

bool SdlScreen::show(const Frame& frame) {
  framePixels(frame, PixelOrder::argb, nextArgb_);
  // The same picture again (a key that changed nothing re-runs its scene): the window shows it.
  if (frameTexture_ != nullptr && frame.width == frameWidth_ && frame.height == frameHeight_ &&
      nextArgb_ == argb_)
    return false;
  argb_.swap(nextArgb_);
  ensureFrameTexture(frame.width, frame.height);
  if (frameTexture_ != nullptr)
    SDL_UpdateTexture(frameTexture_, nullptr, argb_.data(), frame.width * 4);
  redraw();
  return true;
}

void SdlScreen::keepWithinLargestSize() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width <= largestSize_.x && height <= largestSize_.y) return;
  // Without a window manager nobody enforces the maximum size the window asks for.
  SDL_SetWindowSize(window_, std::min(width, largestSize_.x), std::min(height, largestSize_.y));
}

void SdlScreen::redraw() {
  // A window too large (one that keepWithinLargestSize could not make smaller; the drawable may
  // have twice the window's pixels on a high-density display) is not drawn: drawing it would make
  // the GL driver allocate its frame buffers at that size.
  int drawableWidth = 0, drawableHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight) == 0 &&
      (drawableWidth > 2 * largestSize_.x || drawableHeight > 2 * largestSize_.y))
    return;
  SDL_Rect target{};
  SDL_Texture* picture = frameTexture_ != nullptr ? sharpPicture(target) : nullptr;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (picture != nullptr) SDL_RenderCopy(renderer_, picture, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

SDL_Texture* SdlScreen::sharpPicture(SDL_Rect& target) {
  int drawableWidth = 0, drawableHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight) != 0) return nullptr;
  const PictureRect fit = fitFourByThree(drawableWidth, drawableHeight);
  target = {fit.x, fit.y, fit.width, fit.height};
  const ScaleFactors factors =
      sharpScaleFactors(frameWidth_, frameHeight_, fit.width, fit.height, maxTextureSize_);
  ensureSharpTexture(frameWidth_ * factors.x, frameHeight_ * factors.y);
  // Without render targets the frame goes straight into the rectangle, still sharp.
  if (sharpTexture_ == nullptr || SDL_SetRenderTarget(renderer_, sharpTexture_) != 0)
    return frameTexture_;
  SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
  return sharpTexture_;
}

void SdlScreen::toggleFullScreen() {
  fullScreen_ = !fullScreen_;
  if (fullScreen_) {
    // Cover the display first, as at the start, in case the request is not honoured.
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_ShowCursor(fullScreen_ ? SDL_DISABLE : SDL_ENABLE);
  redraw();
}

void SdlScreen::updateRefreshInterval() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    refreshInterval_ = std::chrono::nanoseconds(1'000'000'000 / mode.refresh_rate);
  else
    refreshInterval_ = kUsualRefreshInterval;
}

}  // namespace jorp
