/*
 * Keeps a number within a range, places the fill and handle to match it and calls the bindings
 * when it changes. Drags, code and the SetValue action go through setValue, which leaves the
 * checking and storing to store(). A drag that changed the value is also reported to the
 * UIEventSystem, after the bindings have run.
 */
#include "platform/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILayout.h"

namespace platform {

void UISlider::declare(ComponentDecl<UISlider>& d) {
  d.describe(
      "A value from `minValue` to `maxValue`, set by dragging across the slider's rectangle or by code. The fill "
      "and the handle, children of the slider, are placed from the value. `onValueChanged` is called whenever the "
      "value changes; the operations it calls read the slider's value.");
  d.field("value", &UISlider::value_).doc("The value at the start.");
  d.field("minValue", &UISlider::minValue).doc("The value at the left end.");
  d.field("maxValue", &UISlider::maxValue).doc("The value at the right end.");
  d.field("wholeNumbers", &UISlider::wholeNumbers).doc("Whether the value moves in whole steps (volume steps).");
  d.field("interactable", &UISlider::interactable).doc("Whether dragging changes the value; either way it takes the pointer.");
  d.field("onValueChanged", &UISlider::onValueChanged).doc("Calls made, in order, each time the value changes.");
  d.field("fillRect", &UISlider::fillRect).doc("The fill: its right anchor is set at the value.");
  d.field("handleRect", &UISlider::handleRect).doc("The handle: both its horizontal anchors are set at the value.");
  d.action("SetValue", &UISlider::setValue);
}

// The declared field writes `value_` directly, so it is clamped and shown here, without calling
// the bindings.
void UISlider::awake() {
  value_ = clampValue(value_);
  placeParts();
}

float UISlider::clampValue(float v) const {
  // Ordered first because std::clamp needs its low bound no greater than its high one, and a
  // slider may run from 10 down to 0.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float UISlider::normalizedValue() const {
  // Equal ends would divide by zero, so they count as 0. From 10 down to 0, a value of 7.5 gives
  // -2.5 / -10 = 0.25.
  return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool UISlider::store(float v) {
  // Tested before clamping, which would let a NaN through; a NaN equals nothing, so every later
  // comparison would report a change.
  if (!std::isfinite(v)) {
    engine().log().error(fmt::format("Slider on \"{}\" was given a value that is not a number; it keeps {}",
                                     gameObject().path(), value_));
    return false;
  }
  v = clampValue(v);
  // Compared after clamping, so dragging on past an end is no change and calls nothing.
  if (v == value_) return false;
  value_ = v;
  placeParts();
  return true;
}

void UISlider::setValueWithoutNotify(float v) { store(v); }

void UISlider::setValue(float v) {
  if (!store(v)) return;
  const std::vector<Binding> calls = onValueChanged;  // a call may rebind the slider
  for (const Binding& b : calls) b.invoke();
}

void UISlider::placeParts() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) fill->anchorMax.x = t;
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void UISlider::dragTo(const PointerEvent& e) {
  if (!interactable) return;
  const UIRect r = ui_layout::canvasRectOf(gameObject(), UIEventSystem::of(engine()).windowSize());
  // Guards the division below.
  if (r.width <= 0) return;
  // With the rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25, which is 2 on a range
  // of 0 to 8.
  const float t = std::clamp((e.position.x - r.x) / r.width, 0.0f, 1.0f);
  const float before = value_;
  setValue(minValue + t * (maxValue - minValue));
  if (value_ != before) UIEventSystem::of(engine()).tellSliderMoved(normalizedValue());
}

void UISlider::pointerDown(const PointerEvent& e) { dragTo(e); }
void UISlider::pointerDrag(const PointerEvent& e) { dragTo(e); }

}  // namespace platform
