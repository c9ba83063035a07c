#pragma once
#include "platform/Math.h"

namespace platform {
class VirtualCamera;
}

namespace platform::sdl {

class MotionSmoother;

// How much of the world a scene without a follow camera shows, top to bottom, around the origin.
inline constexpr float kDefaultViewHeight = 11;

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
  bool empty() const { return w <= 0 || h <= 0; }
};

// Where the world is drawn in a window of that many pixels: the whole window from 4:3 to 21:9, and
// the largest 4:3 or 21:9 rectangle centred in it beyond those, with bars on the long sides.
PixelRect letterboxRect(int windowWidth, int windowHeight);

// Where the world appears in the window: a view `height` world units high centred on `centre`,
// drawn into `viewport`. World y runs up, window y down.
struct WorldView {
  Vec2 centre;
  float height = kDefaultViewHeight;
  PixelRect viewport;

  // As wide as the viewport's shape makes a view `height` units high.
  float width() const;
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
