/*
 * Animates an object from an offset to its home position, restarting whenever the component is
 * enabled. Both onEnable() and lateUpdate() go through place(), where 0 is the waiting spot and 1
 * is home.
 */
#include "platform/ui/UISlideIn.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void UISlideIn::declare(ComponentDecl<UISlideIn>& d) {
  d.describe(
      "Slides its UI object into its place each time it is shown: it waits `delay` seconds just off its place by "
      "`offset`, then slides in over `duration` seconds (game time) with a little overshoot.");
  d.field("offset", &UISlideIn::offset).doc("Where the object waits, from its place, in canvas units.");
  d.field("delay", &UISlideIn::delay).doc("Seconds it waits before it slides.");
  d.field("duration", &UISlideIn::duration).doc("Seconds the slide takes.");
}

void UISlideIn::onEnable() {
  auto* rect = gameObject().getComponent<RectTransform>();
  if (!rect) return;
  // Read once only: on a later enable the object may still be partway through a slide, and that
  // spot would become its home.
  if (!homeKnown_) home_ = rect->anchoredPosition;
  homeKnown_ = true;
  elapsed_ = 0;
  place(0);
}

void UISlideIn::lateUpdate() {
  if (arrived()) return;
  elapsed_ += engine().clock().deltaTime();
  const float t = duration > 0 ? std::clamp((elapsed_ - delay) / duration, 0.0f, 1.0f) : (elapsed_ >= delay ? 1 : 0);
  // Out of the wait fast, a little past its place and back.
  constexpr float kOvershoot = 1.4f;
  const float u = t - 1;
  // Gives 0 at t = 0 and 1 at t = 1. Halfway, u = -0.5 gives 1.05, which is 5% of the offset past
  // home.
  place(1 + u * u * ((kOvershoot + 1) * u + kOvershoot));
}

void UISlideIn::place(float along) {
  if (auto* rect = gameObject().getComponent<RectTransform>())
    rect->anchoredPosition = {home_.x + offset.x * (1 - along), home_.y + offset.y * (1 - along), home_.z};
}

}  // namespace platform
