#include "platform/sdl/WorldView.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/sdl/MotionSmoother.h"

namespace platform::sdl {

PixelRect letterboxRect(int windowWidth, int windowHeight) {
  const ScreenRect r = worldViewport(windowWidth, windowHeight);
  return {r.x, r.y, r.w, r.h};
}

float WorldView::width() const {
  // An empty viewport has no shape to divide by, so the default screen's shape stands in.
  if (viewport.empty()) return height * Screen::kDefaultSize.x / Screen::kDefaultSize.y;
  return height * static_cast<float>(viewport.w) / static_cast<float>(viewport.h);
}

Vec2 WorldView::toPixels(Vec2 world) const {
  const float ppu = pixelsPerUnit();
  return {static_cast<float>(viewport.x) + static_cast<float>(viewport.w) * 0.5f + (world.x - centre.x) * ppu,
          static_cast<float>(viewport.y) + static_cast<float>(viewport.h) * 0.5f - (world.y - centre.y) * ppu};
}

bool WorldView::touches(Vec2 world, float radius) const {
  return std::abs(world.x - centre.x) <= width() * 0.5f + radius &&
         std::abs(world.y - centre.y) <= height * 0.5f + radius;
}

WorldView cameraView(const VirtualCamera* camera, MotionSmoother& smoother, PixelRect viewport) {
  WorldView view;
  view.viewport = viewport;
  if (!camera) return view;
  const GameObject* main = camera->mainCamera.get();
  if (!main) return view;
  Vec3 centre = main->position();
  // The camera follows its target across in every frame, so it is smoothed with it; up and down only
  // while it is held to the target's height (a fall), or the view would bob with every jump.
  if (const GameObject* target = camera->follow.get()) {
    // How far the drawn target is from its physics position: drawn at 9.8 while standing at 10, it
    // shifts the view by -0.2.
    const Vec3 smoothing = smoother.place(*target) - target->position();
    centre.x += smoothing.x;
    if (camera->heightFollowsTarget()) centre.y += smoothing.y;
  }
  view.centre = {centre.x, centre.y};
  view.height = camera->viewHeight();
  return view;
}

}  // namespace platform::sdl
