#pragma once
#include "platform/Math.h"

namespace platform {
class VirtualCamera;
}

namespace platform::sdl {

class MotionSmoother;

// The view of the world is always 16:9; windows of other shapes get bars on their long sides.
inline constexpr float kViewAspect = 16.0f / 9.0f;
// How much of the world a scene without a follow camera shows, top to bottom, around the origin.
inline constexpr float kDefaultViewHeight = 11;

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
  bool empty() const { return w <= 0 || h <= 0; }
};

// The largest 16:9 rectangle that fits a window of that many pixels, centred in it.
PixelRect letterboxRect(int windowWidth, int windowHeight);

// Where the world appears in the window: a view `height` world units high centred on `centre`,
// drawn into `viewport`. World y runs up, window y down.
struct WorldView {
  Vec2 centre;
  float height = kDefaultViewHeight;
  PixelRect viewport;

  float width() const { return height * kViewAspect; }
  float pixelsPerUnit() const { return height > 0 ? static_cast<float>(viewport.h) / height : 0; }
  Vec2 toPixels(Vec2 world) const;
  // True when a circle of `radius` world units around `world` reaches into the view.
  bool touches(Vec2 world, float radius) const;
};

// The view of the scene's main camera (moved by `camera`), or the default view at the origin
// without one. The drawn view follows the interpolated place of the camera's target, so the target
// keeps still on screen while the world between physics steps is drawn smoothly.
WorldView cameraView(const VirtualCamera* camera, MotionSmoother& smoother, PixelRect viewport);

}  // namespace platform::sdl
