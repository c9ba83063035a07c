/*
 * Fits the world's view to a screen: viewShapeFor() holds the screen's ratio within two limits,
 * and worldViewport() turns that ratio into a centred rectangle of pixels.
 */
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
  // 1280 x 720 is within both limits, and its gcd of 80 gives 16:9.
  const long g = std::gcd(w, h);
  return {static_cast<int>(w / g), static_cast<int>(h / g)};
}

ScreenRect worldViewport(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const ViewShape shape = viewShapeFor({static_cast<float>(width), static_cast<float>(height)});
  const double aspect = static_cast<double>(shape.width) / shape.height;
  // 2560 x 1080 is held to 21:9, so fitWidth is 2520 and 20 pixels stay free on each side; 1000 x
  // 1000 is held to 4:3, fitWidth is over 1333, and the height shrinks to 750.
  const double fitWidth = height * aspect;
  if (fitWidth <= width) {
    const int w = static_cast<int>(std::lround(fitWidth));
    return {(width - w) / 2, 0, w, height};
  }
  const int h = static_cast<int>(std::lround(width / aspect));
  return {0, (height - h) / 2, width, h};
}

}  // namespace platform
