/*
 * Cuts a parent rectangle down to what the screen's insets leave of the canvas, all in canvas
 * units. With no canvas above the object, or no positive scale, the parent comes back unchanged.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILayout.h"

namespace platform {

void SafeArea::declare(ComponentDecl<SafeArea>& d) {
  d.describe(
      "Keeps a UI object clear of a phone's notch and rounded corners: the object is laid out in the part of its "
      "parent's rectangle that the screen's safe-area insets leave free, then by its RectTransform as usual. "
      "Changes nothing where the screen has no insets (a desktop window). Put it on what sits at the screen's "
      "edges (counters, corner buttons), not on backdrops that should reach the edges.");
}

UIRect SafeArea::safePart(const UIRect& parent) const {
  const Canvas* canvas = nullptr;
  // The object itself counts, so the search ends at the nearest canvas root.
  for (const GameObject* o = &gameObject(); o && !canvas; o = o->parent()) canvas = ui_layout::canvasRootOf(*o);
  if (!canvas) return parent;
  const Vec2 windowSize = UIEventSystem::of(engine()).windowSize();
  const float ppu = canvas->pixelsPerUnit(windowSize);
  if (ppu <= 0) return parent;
  const ScreenInsets& in = Screen::of(engine()).safeInsets();
  const UIRect whole = canvas->rect(windowSize);
  // Insets count from the canvas's edges: 90 pixels at 3 per unit are 30 units, so with whole.x at
  // 0 a parent starting at 10 moves to 30 and one at 50 stays.
  const float left = std::max(parent.x, whole.x + in.left / ppu);
  const float bottom = std::max(parent.y, whole.y + in.bottom / ppu);
  const float right = std::min(parent.right(), whole.right() - in.right / ppu);
  const float top = std::min(parent.top(), whole.top() - in.top / ppu);
  // A parent lying wholly under an inset gets size 0, not a negative one.
  return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace platform
