#include "platform/ui/HorizontalLayout.h"

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void HorizontalLayout::declare(ComponentDecl<HorizontalLayout>& d) {
  d.describe("Lines up the active children of its UI object in a row, at their own sizes, centred vertically.");
  d.field("spacing", &HorizontalLayout::spacing).doc("Gap between neighbours, canvas units.");
  d.field("padding", &HorizontalLayout::padding).doc("Gap before the first child, canvas units.");
  d.field("fromRight", &HorizontalLayout::fromRight).doc("Start at the right edge and go left.");
}

void HorizontalLayout::arrange() {
  float x = padding;
  const float side = fromRight ? 1.0f : 0.0f;
  for (GameObject* child : gameObject().children()) {
    // Children waiting to be destroyed are already out of the row.
    if (!child->activeSelf() || child->isCondemned()) continue;
    auto* rect = child->getComponent<RectTransform>();
    if (!rect) continue;
    rect->anchorMin = {side, 0.5f, 0};
    rect->anchorMax = {side, 0.5f, 0};
    rect->pivot = {side, 0.5f, 0};
    rect->anchoredPosition = {fromRight ? -x : x, 0, 0};
    x += rect->width() + spacing;
  }
}

}  // namespace platform
