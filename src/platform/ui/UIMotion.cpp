/*
 * Two components that move a UI object by rewriting its anchored position late in each frame. The
 * drift adds to the current position, while the bob computes it anew from the place remembered at
 * start, so it gathers no error over time.
 */
#include "platform/ui/UIMotion.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILayout.h"

namespace platform {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

void UIDrift::declare(ComponentDecl<UIDrift>& d) {
  d.describe(
      "Drifts its UI object sideways at `speed` canvas units a second (negative: to the left); having left its "
      "parent's rectangle on one side, it comes back in on the other.");
  d.field("speed", &UIDrift::speed).doc("Canvas units a second of game time; negative drifts left.");
}

void UIDrift::lateUpdate() {
  auto* rect = gameObject().getComponent<RectTransform>();
  GameObject* parent = gameObject().parent();
  if (!rect || !parent) return;
  rect->anchoredPosition.x += speed * engine().clock().deltaTime();
  // Read after the move, so the tests below see this frame's position.
  const UIRect here = rect->canvasRect();
  const UIRect room = ui_layout::canvasRectOf(*parent, UIEventSystem::of(engine()).windowSize());
  // Round the back to just outside the other side: the object's own width plus the room's.
  if (speed > 0 && here.x >= room.right()) rect->anchoredPosition.x -= room.width + here.width;
  // In a room from 0 to 1280, an object 100 wide at -105 jumps by 1380 to 1275. Testing the
  // direction too keeps an object that just came in on one side from being sent straight back.
  if (speed < 0 && here.right() <= room.x) rect->anchoredPosition.x += room.width + here.width;
}

void UIBob::declare(ComponentDecl<UIBob>& d) {
  d.describe("Bobs its UI object up and down around its place, once every `period` seconds of game time.");
  d.field("height", &UIBob::height).doc("Canvas units up and down from its place.");
  d.field("period", &UIBob::period).doc("Seconds of one bob.");
  d.field("phase", &UIBob::phase).doc("How far into its bob it starts, 0 to 1, so neighbours bob out of step.");
}

void UIBob::start() {
  if (auto* rect = gameObject().getComponent<RectTransform>()) home_ = rect->anchoredPosition;
}

void UIBob::lateUpdate() {
  auto* rect = gameObject().getComponent<RectTransform>();
  // A period of zero or less stops the bob and avoids dividing by zero.
  if (!rect || period <= 0) return;
  const double turns = engine().clock().time() / period + phase;
  // Writes x and z from home as well, so other changes to the position are overwritten. With
  // height 8, a quarter turn gives 8 units above home.
  rect->anchoredPosition = {home_.x, home_.y + height * static_cast<float>(std::sin(turns * kTwoPi)), home_.z};
}

}  // namespace platform
