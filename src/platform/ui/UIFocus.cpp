/*
 * Moves a keyboard or gamepad focus through the buttons and sliders below an object, and decides
 * which group may react. Groups join the engine's FocusGroups list when enabled and leave it when
 * disabled; in each update a group asks that list whether it is frontmost, then turns key presses
 * into a move or a press. All groups share one steering flag: a move sets it, and FocusGroups
 * clears it before the updates when a pointer goes down or the list is empty. Reachable items are
 * gathered from the object tree on each use, not cached.
 */
#include "platform/ui/UIFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"

namespace platform {

namespace {

// Also run again on the item already in focus, so one that is switched off after getting the focus
// can be neither pressed nor moved.
bool isReachable(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (const auto* b = o.getComponent<UIButton>(); b && b->enabled() && b->interactable) return true;
  if (const auto* s = o.getComponent<UISlider>(); s && s->enabled() && s->interactable) return true;
  return false;
}

// Parents come before children and siblings keep their order, so the front of `out` is the default
// first item. An inactive object cuts off its whole subtree.
void collect(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (isReachable(o)) out.push_back(&o);
  for (GameObject* child : o.children()) collect(*child, out);
}

// An object without a rectangle of its own fills its parent's.
const RectTransform* rectOf(const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->parent())
    if (const auto* rect = at->getComponent<RectTransform>()) return rect;
  return nullptr;
}

Vec2 centreOf(const GameObject& o) {
  const RectTransform* rect = rectOf(o);
  return rect ? rect->canvasRect().center() : Vec2{};
}

// A slider moves by a tenth of its range for each press.
constexpr float kSliderStep = 0.1f;

}  // namespace

void FocusGroup::declare(ComponentDecl<FocusGroup>& d) {
  d.describe(
      "Lets the arrow keys and a controller's pad move a focus through the buttons and sliders under this object, and "
      "Return, Space or the controller's south button press the one in focus (left and right move a slider). Only the "
      "frontmost group shown reacts; the focus shows, as `ring`, once a key or the pad moved it.");
  d.field("first", &FocusGroup::first).doc("What the first move focuses; empty: the first button or slider under the group.");
  d.field("ring", &FocusGroup::ring).doc("The highlight put around what has the focus (shown only then); it takes no pointer hits.");
  d.field("ringPadding", &FocusGroup::ringPadding).doc("How far the ring stands out around it, canvas units.");
}

// Hiding also switches off a ring that the scene left active, so a group starts without a visible
// focus.
void FocusGroup::onEnable() {
  FocusGroups::of(engine()).add(*this);
  hideFocus();
}

void FocusGroup::onDisable() {
  FocusGroups::of(engine()).remove(*this);
  focused_.reset();
  if (ring && ring->gameObject().activeSelf()) ring->gameObject().setActive(false);
}

Canvas* FocusGroup::canvasOf() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

std::vector<GameObject*> FocusGroup::reachable() const {
  std::vector<GameObject*> out;
  collect(gameObject(), out);
  return out;
}

// Does not check that `item` is reachable; the frontmost group's next update drops an unreachable
// one. Steering stays as it was, since only move() sets it.
void FocusGroup::focus(GameObject& item) {
  focused_ = item.handle();
  if (ring && !ring->gameObject().activeSelf()) ring->gameObject().setActive(true);
  placeRing();
}

void FocusGroup::hideFocus() {
  focused_.reset();
  if (ring && ring->gameObject().activeSelf()) ring->gameObject().setActive(false);
}

// The nearest reachable item whose centre lies that way, going straight counting for more than going across.
GameObject* FocusGroup::nearest(GameObject& from, Vec2 direction) const {
  const Vec2 here = centreOf(from);
  GameObject* best = nullptr;
  float bestScore = 0;
  for (GameObject* candidate : reachable()) {
    if (candidate == &from) continue;
    const Vec2 to = centreOf(*candidate);
    // Dot product for the distance along the direction, cross product for the distance off it.
    // Going right, an item 100 right and 30 up scores 100 + 2 * 30 = 160 and loses to one 150
    // straight right, which scores 150.
    const float along = (to.x - here.x) * direction.x + (to.y - here.y) * direction.y;
    // Drops items behind or level with the current one.
    if (along <= 1) continue;
    const float across = std::fabs((to.x - here.x) * direction.y - (to.y - here.y) * direction.x);
    const float score = along + 2 * across;
    // On equal scores the item earlier in the tree stays chosen.
    if (!best || score < bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  return best;
}

void FocusGroup::move(Vec2 direction) {
  // Set before any early return, so even a move that finds nothing to focus counts as steering.
  FocusGroups::of(engine()).steer();
  GameObject* current = focused_.get();
  // Without a usable focus the key only brings one up; it does not also step on from there.
  if (!current || !isReachable(*current)) {
    GameObject* start = first && isReachable(*first) ? first.get() : nullptr;
    if (!start) {
      const auto all = reachable();
      start = all.empty() ? nullptr : all.front();
    }
    if (start) focus(*start);
    return;
  }
  // Left and right never leave a slider, only up and down do. On a range of 0 to 10, right takes 3
  // to 3 + 0.1 * 10 = 4. The signed range makes right head for `maxValue` even when that is the
  // smaller end.
  if (auto* slider = current->getComponent<UISlider>(); slider && direction.y == 0) {
    slider->setValue(slider->value() + direction.x * kSliderStep * (slider->maxValue - slider->minValue));
    return;
  }
  if (GameObject* next = nearest(*current, direction)) focus(*next);
}

void FocusGroup::press() {
  GameObject* current = focused_.get();
  if (!current || !isReachable(*current)) return;
  if (auto* button = current->getComponent<UIButton>()) button->click();
}

// Both anchors sit on the parent's bottom left corner, so the position is the target's centre less
// that corner. A target at x 100 and 200 wide, in a parent at x 40, gives 200 - 40 = 160, and a
// padding of 12 makes the ring 224 wide.
void FocusGroup::placeRing() {
  GameObject* current = focused_.get();
  if (!ring || !current) return;
  const RectTransform* target = rectOf(*current);
  const GameObject* ringParent = ring->gameObject().parent();
  const RectTransform* parentRect = ringParent ? rectOf(*ringParent) : nullptr;
  if (!target) return;
  const UIRect around = target->canvasRect();
  const UIRect inside = parentRect ? parentRect->canvasRect() : UIRect{};
  ring->anchorMin = ring->anchorMax = {0, 0, 0};
  ring->pivot = {0.5f, 0.5f, 0};
  ring->anchoredPosition = {around.center().x - inside.x, around.center().y - inside.y, 0};
  ring->sizeDelta = {around.width + 2 * ringPadding, around.height + 2 * ringPadding, 0};
}

void FocusGroup::update() {
  FocusGroups& groups = FocusGroups::of(engine());
  if (groups.frontmost() != this) return;
  // Comes before the keys are read, so a press cannot reach an item that has gone. While steering
  // is on, the move({0, 0}) below then picks a new start in the same frame.
  if (focused_ && !isReachable(*focused_)) hideFocus();
  const Input& input = engine().input();
  const auto went = [&](KeyCode key, GamepadButton pad) { return input.getKeyDown(key) || input.gamepadButtonDown(pad); };
  if (went(keys::Up, GamepadButton::DpadUp)) move({0, 1});
  else if (went(keys::Down, GamepadButton::DpadDown)) move({0, -1});
  else if (went(keys::Left, GamepadButton::DpadLeft)) move({-1, 0});
  else if (went(keys::Right, GamepadButton::DpadRight)) move({1, 0});
  else if (focused_ && (went(keys::Return, GamepadButton::South) || input.getKeyDown(keys::Space))) press();
  // A group that comes to the front while the keys steer shows its focus at once.
  if (!focused_ && groups.steering()) move({0, 0});
  // Repeated each frame so that the ring follows an item that moves or changes size.
  placeRing();
}

FocusGroups& FocusGroups::of(Engine& engine) { return engine.extension<FocusGroups>(); }

void FocusGroups::add(FocusGroup& group) {
  if (std::find(groups_.begin(), groups_.end(), &group) == groups_.end()) groups_.push_back(&group);
}

void FocusGroups::remove(FocusGroup& group) { std::erase(groups_, &group); }

FocusGroup* FocusGroups::frontmost() const {
  FocusGroup* front = nullptr;
  const Canvas* frontCanvas = nullptr;
  for (FocusGroup* g : groups_) {
    const Canvas* c = g->canvasOf();
    // The first group leads even without a canvas, but gives way to any that has one. `>=` lets
    // the later listed of two groups on the same canvas win.
    const bool ahead = !front || (c && (!frontCanvas || c->sortingOrder > frontCanvas->sortingOrder ||
                                        (c->sortingOrder == frontCanvas->sortingOrder && c->sequence() >= frontCanvas->sequence())));
    if (ahead) {
      front = g;
      frontCanvas = c;
    }
  }
  return front;
}

void FocusGroups::beforeUpdates() {
  const Input& input = engine_.input();
  bool pointer = input.getMouseButtonDown(0) || input.getMouseButtonDown(1) || input.getMouseButtonDown(2);
  for (int i = 0; i < input.touchCount() && !pointer; ++i) pointer = input.getTouch(i).phase == TouchPhase::Began;
  // Steering has to be cleared along with the focus: a group's update in this same frame would
  // otherwise bring the focus straight back.
  if (groups_.empty() || pointer) {
    steering_ = false;
    for (FocusGroup* g : groups_) g->hideFocus();
  }
}

}  // namespace platform
