#pragma once
// Shared by drawing and pointer hits: how a UI tree is walked and laid out.
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIRect.h"

namespace platform::ui_layout {

// The canvas a tree starts at, if this object is the top of one (an enabled, usable canvas).
inline Canvas* canvasRootOf(const GameObject& object) {
  Canvas* canvas = object.getComponent<Canvas>();
  return canvas && canvas->enabled() ? canvas : nullptr;
}

// A child's rectangle: laid out by its RectTransform, or the parent's own when it has none; a
// SafeArea first takes the screen's insets off the parent's rectangle.
inline UIRect childRect(const GameObject& child, const UIRect& parentRect) {
  const SafeArea* safe = child.getComponent<SafeArea>();
  const UIRect parent = safe && safe->enabled() ? safe->safePart(parentRect) : parentRect;
  const RectTransform* rt = child.getComponent<RectTransform>();
  return rt ? rt->rectIn(parent) : parent;
}

// Whether the walk goes into this child: it is active and not the top of a canvas of its own (a
// canvas inside another is a separate tree, ordered by its own sorting order).
inline bool walksInto(const GameObject& child) {
  return child.activeSelf() && !child.isCondemned() && !canvasRootOf(child);
}

// The rectangle of any object of a UI tree in canvas units (see RectTransform::canvasRect).
UIRect canvasRectOf(const GameObject& object, Vec2 windowSize);

}  // namespace platform::ui_layout
