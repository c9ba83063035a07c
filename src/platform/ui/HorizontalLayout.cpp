/*
 * Places children in a row by rewriting their anchors, pivot and position on every pass, so values
 * set on them elsewhere do not last. A centred row takes an extra pass first to measure its total
 * width. Sizes are only read.
 */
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
  d.field("centred", &HorizontalLayout::centred)
      .doc("Put the row as a whole in the middle, `spacing` apart (`padding` and `fromRight` do not apply).");
}

void HorizontalLayout::arrange() {
  // Children waiting to be destroyed are already out of the row.
  auto inRow = [](GameObject* child) -> RectTransform* {
    if (!child->activeSelf() || child->isCondemned()) return nullptr;
    // A child without a RectTransform yields null too and leaves no gap.
    return child->getComponent<RectTransform>();
  };
  float x = padding;
  float side = fromRight ? 1.0f : 0.0f;
  if (centred) {
    float total = 0;
    int count = 0;
    for (GameObject* child : gameObject().children())
      if (RectTransform* rect = inRow(child)) total += rect->width() + (count++ > 0 ? spacing : 0);
    // Two children 100 wide with a spacing of 8 total 208, so they start at -104 and 4 and the row
    // ends at 104.
    x = -total / 2;
    side = 0.5f;
  }
  for (GameObject* child : gameObject().children()) {
    RectTransform* rect = inRow(child);
    if (!rect) continue;
    // Equal anchors make `width()` the child's real width, which the running `x` relies on.
    rect->anchorMin = {side, 0.5f, 0};
    rect->anchorMax = {side, 0.5f, 0};
    rect->pivot = {centred ? 0.0f : side, 0.5f, 0};
    rect->anchoredPosition = {fromRight && !centred ? -x : x, 0, 0};
    x += rect->width() + spacing;
  }
}

}  // namespace platform
