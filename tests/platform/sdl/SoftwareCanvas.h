#pragma once
#include <SDL.h>

#include <cstdint>
#include <set>

namespace testing_support {

// An SDL software renderer drawing into memory: no window, no video driver, the same pixels everywhere.
class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
  ~SoftwareCanvas() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

  // 0xRRGGBB of a pixel.
  std::uint32_t pixel(int x, int y) const {
    SDL_RenderFlush(renderer_);
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace testing_support
