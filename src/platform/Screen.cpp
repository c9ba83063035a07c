#include "platform/Screen.h"

#include <cmath>
#include <numeric>

namespace platform {

Screen& Screen::of(Engine& engine) { return engine.extension<Screen>(); }

ViewShape viewShapeFor(Vec2 pixels) {
  const long w = std::lround(pixels.x), h = std::lround(pixels.y);
  if (w <= 0 || h <= 0) return {};
  // Compared across, so no rounding decides which side of a limit a screen falls on.
  if (w * Screen::kNarrowestView.height < h * Screen::kNarrowestView.width) return Screen::kNarrowestView;
  if (w * Screen::kWidestView.height > h * Screen::kWidestView.width) return Screen::kWidestView;
  const long g = std::gcd(w, h);
  return {static_cast<int>(w / g), static_cast<int>(h / g)};
}

}  // namespace platform
