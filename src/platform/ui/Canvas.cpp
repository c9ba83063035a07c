/*
 * Converts between window pixels and canvas units, and enters the canvas in the interface's event
 * system while it is enabled. `pixelsPerUnit` picks the scale and the other conversions go through
 * it, so drawing and hit testing that use them agree. Its result of 0 means there is no layout.
 */
#include "platform/ui/Canvas.h"

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UIEventSystem.h"

namespace platform {

namespace {
// Starts at 1, so a sequence of 0 marks a canvas that has not been through `awake`.
std::uint64_t g_nextSequence = 1;
}

void Canvas::declare(ComponentDecl<Canvas>& d) {
  d.describe(
      "The root of a user-interface tree (a menu, the heads-up display). It spans the whole window; one canvas "
      "unit is the window's height divided by `referenceHeight` pixels, so the interface scales with the "
      "window's height and anchors keep it fitting any width. A window narrower than 4:3 scales it by its width "
      "instead (the canvas is then 4/3 `referenceHeight` wide and taller than that), so nothing is cut off at "
      "the sides. Its children carry a RectTransform each.");
  d.field("referenceHeight", &Canvas::referenceHeight)
      .doc("The window's height in canvas units (above 0); sizes and positions of the tree are in these units.");
  d.field("sortingOrder", &Canvas::sortingOrder)
      .doc("Order among canvases: higher is drawn in front and takes pointers first.");
}

namespace {
// The narrowest window whose interface is scaled by its height; narrower ones are scaled by width.
constexpr float kNarrowestByHeight = 4.0f / 3.0f;
// At exactly 4:3 both scales are equal, so the interface does not jump when a resize crosses the
// limit.
bool scaledByWidth(Vec2 windowSize) { return windowSize.x > 0 && windowSize.x < windowSize.y * kNarrowestByHeight; }
}  // namespace

// With a `referenceHeight` of 720, a 1920 by 1080 window gives 1080 / 720 = 1.5. A 600 by 900
// window is narrower than 4:3 and gives 600 / 960 = 0.625, which makes its canvas 960 by 1440
// units.
float Canvas::pixelsPerUnit(Vec2 windowSize) const {
  if (!usable()) return 0;
  if (scaledByWidth(windowSize)) return windowSize.x / (referenceHeight * kNarrowestByHeight);
  return windowSize.y / referenceHeight;
}

UIRect Canvas::rect(Vec2 windowSize) const {
  const float ppu = pixelsPerUnit(windowSize);
  if (ppu <= 0) return {};
  // Exact reference sizes on the side that sets the scale, so layouts line up to the last bit.
  if (scaledByWidth(windowSize)) return {0, 0, referenceHeight * kNarrowestByHeight, windowSize.y / ppu};
  return {0, 0, windowSize.x / ppu, referenceHeight};
}

Vec2 Canvas::toCanvas(Vec2 windowPixel, Vec2 windowSize) const {
  const float ppu = pixelsPerUnit(windowSize);
  if (ppu <= 0) return {};
  // Window y runs down from the top and canvas y up from the bottom, hence the flip before
  // scaling.
  return {windowPixel.x / ppu, (windowSize.y - windowPixel.y) / ppu};
}

Vec2 Canvas::toWindow(Vec2 canvasPoint, Vec2 windowSize) const {
  const float ppu = pixelsPerUnit(windowSize);
  return {canvasPoint.x * ppu, windowSize.y - canvasPoint.y * ppu};
}

void Canvas::awake() {
  // `onEnable` leaves this number alone, so switching a canvas off and on does not change its
  // place among equals.
  sequence_ = g_nextSequence++;
  if (!usable())
    engine().log().error(fmt::format("Canvas on \"{}\": referenceHeight must be above 0, found {}; the canvas is not shown",
                                     gameObject().path(), referenceHeight));
}

void Canvas::onEnable() { UIEventSystem::of(engine()).addCanvas(*this); }

void Canvas::onDisable() { UIEventSystem::of(engine()).removeCanvas(*this); }

}  // namespace platform
