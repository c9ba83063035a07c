/*
 * Computes a UI object's rectangle from its anchors, pivot and size, and resolves it through its
 * ancestors into canvas units. `rectIn` does the arithmetic for a single parent, while
 * `canvasRectOf` climbs to the canvas and works back down. Nothing is stored, so a changed field
 * or window size shows in the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILayout.h"

namespace platform {

void RectTransform::declare(ComponentDecl<RectTransform>& d) {
  d.describe(
      "Places a UI object in its parent's rectangle, in canvas units. Anchors are fractions of the parent's "
      "rectangle ([0, 0] its bottom left, [1, 1] its top right). With `anchorMin` equal to `anchorMax` the object "
      "has the size `sizeDelta`; with spread anchors `sizeDelta` is added to the span between them, so [0, 0] "
      "fills it and [-20, -20] leaves a margin of 10 all round. A UI object without one fills its parent.");
  d.field("anchorMin", &RectTransform::anchorMin).doc("Bottom left anchor, as fractions of the parent's width and height.");
  d.field("anchorMax", &RectTransform::anchorMax).doc("Top right anchor, as fractions of the parent's width and height.");
  d.field("pivot", &RectTransform::pivot)
      .doc("The point of the object that `anchoredPosition` places, as fractions of its size: [0.5, 0.5] its centre.");
  d.field("anchoredPosition", &RectTransform::anchoredPosition)
      .doc("Where the pivot sits, in canvas units from the anchors' point at the pivot.");
  d.field("sizeDelta", &RectTransform::sizeDelta)
      .doc("The size with coinciding anchors; with spread anchors, what is added to their span (negative shrinks).");
}

UIRect RectTransform::rectIn(const UIRect& parent) const {
  auto axis = [](float start, float length, float aMin, float aMax, float pivotAt, float position, float delta,
                 float& outStart, float& outLength) {
    const float from = start + aMin * length;
    const float span = (aMax - aMin) * length;
    outLength = span + delta;
    // The pivot is taken once along the anchors' span and once along the object's own length. In a
    // parent 200 wide, anchors 0 and 1 with pivot 0.5 and delta -20 give a length of 180 starting
    // at 100 - 90 = 10. Anchors and pivot at 1, position -10 and delta 50 give a start of 200 - 10
    // - 50 = 140.
    outStart = from + pivotAt * span + position - pivotAt * outLength;
  };
  UIRect out;
  axis(parent.x, parent.width, anchorMin.x, anchorMax.x, pivot.x, anchoredPosition.x, sizeDelta.x, out.x, out.width);
  axis(parent.y, parent.height, anchorMin.y, anchorMax.y, pivot.y, anchoredPosition.y, sizeDelta.y, out.y, out.height);
  return out;
}

UIRect ui_layout::canvasRectOf(const GameObject& object, Vec2 windowSize) {
  // Ends the climb: a canvas root takes the whole canvas, whatever its own RectTransform says.
  if (Canvas* canvas = canvasRootOf(object)) return canvas->rect(windowSize);
  // The parent's rectangle must be known first, so the recursion reaches the top before any child
  // is placed.
  const UIRect parent = object.parent() ? canvasRectOf(*object.parent(), windowSize) : UIRect{};
  return childRect(object, parent);
}

UIRect RectTransform::canvasRect(Vec2 windowSize) const { return ui_layout::canvasRectOf(gameObject(), windowSize); }

UIRect RectTransform::canvasRect() const { return canvasRect(UIEventSystem::of(engine()).windowSize()); }

Canvas* RectTransform::canvas() const {
  // The search starts at the object itself, so one that is a canvas root finds its own canvas.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* c = ui_layout::canvasRootOf(*o)) return c;
  return nullptr;
}

}  // namespace platform
