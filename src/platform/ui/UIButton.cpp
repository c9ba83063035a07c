/*
 * Keeps one entry for each pointer held on the button and derives the image's tint from those
 * entries and `interactable`. Pointer downs and drags go through setPress, which updates or adds
 * an entry; pointerUp and onDisable remove them. The caller decides whether a release counts as a
 * click and reports it through pointerClick.
 */
#include "platform/ui/UIButton.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIImage.h"

namespace platform {

void UIButton::declare(ComponentDecl<UIButton>& d) {
  d.describe(
      "A button: a pointer (the primary mouse button or a touch) that goes down and comes up on it calls `onClick`; "
      "sliding off before coming up cancels. It tints the UIImage of its object by its state. A button that is "
      "not `interactable` still takes the pointer (nothing under it reacts) but does nothing.");
  d.field("interactable", &UIButton::interactable).doc("Whether the button reacts to pointers.");
  d.field("onClick", &UIButton::onClick).doc("Calls made, in order, when the button is clicked.");
  d.field("normalColor", &UIButton::normalColor).doc("Tint of the image at rest.");
  d.field("pressedColor", &UIButton::pressedColor).doc("Tint of the image while a pointer holds the button down.");
  d.field("disabledColor", &UIButton::disabledColor).doc("Tint of the image while the button is not interactable.");
  d.action("SetInteractable", &UIButton::setInteractable);
}

void UIButton::setInteractable(bool on) {
  interactable = on;
  applyTint();
}

// With two fingers down, one slid off and one still over, the button stays pressed.
bool UIButton::pressed() const {
  return std::any_of(presses_.begin(), presses_.end(), [](const Press& p) { return p.over; });
}

void UIButton::click() {
  // Tested when the click happens, so a button disabled while held down calls nothing on release.
  if (!interactable) return;
  // A call may rebind the button; the click runs the calls it had when it happened.
  const std::vector<Binding> calls = onClick;
  for (const Binding& b : calls) b.invoke();
}

void UIButton::setPress(int pointerId, bool over) {
  for (auto& p : presses_)
    if (p.pointerId == pointerId) {
      p.over = over;
      applyTint();
      return;
    }
  // Also reached by a drag whose entry onDisable has cleared, which starts the press again.
  presses_.push_back({pointerId, over});
  applyTint();
}

void UIButton::pointerDown(const PointerEvent& e) {
  // Recorded even when not interactable, so a button enabled during the hold shows as pressed at
  // once.
  setPress(e.pointerId, e.overTarget);
  if (interactable) UIEventSystem::of(engine()).buttonPressed.invoke();
}
void UIButton::pointerDrag(const PointerEvent& e) { setPress(e.pointerId, e.overTarget); }

void UIButton::pointerUp(const PointerEvent& e) {
  std::erase_if(presses_, [&](const Press& p) { return p.pointerId == e.pointerId; });
  applyTint();
}

void UIButton::pointerClick(const PointerEvent&) { click(); }

void UIButton::onDisable() {
  // An entry left here would keep the button pressed if its pointerUp never came.
  presses_.clear();
  applyTint();
}

// Disabled wins over pressed; an object without a UIImage is simply not tinted.
void UIButton::applyTint() {
  if (UIImage* image = gameObject().getComponent<UIImage>())
    image->setTint(!interactable ? disabledColor : pressed() ? pressedColor : normalColor);
}

}  // namespace platform
