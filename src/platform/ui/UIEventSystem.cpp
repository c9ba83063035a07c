/*
 * Turns the frame's mouse and touch input into events for UI objects, and notes which pointers the
 * interface has taken. A press is tested against the canvases from front to back, then goes to the
 * nearest object with a handler at or above the one hit. That object is stored with the pointer's
 * id, and later drags and the release go to it wherever the pointer has moved. Targets and
 * canvases are held by handle, since either may go away during a press.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>
#include <memory>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIText.h"

namespace platform {

namespace {

// The whole rectangle counts, whatever shape is drawn in it: the empty corners around a circle
// take the hit too.
bool takesHit(const GameObject& object, const UIRect& rect, Vec2 point) {
  if (!rect.contains(point)) return false;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const auto* image = dynamic_cast<const UIImage*>(c.get()); image && image->raycastTarget) return true;
    if (const auto* text = dynamic_cast<const UIText*>(c.get()); text && text->raycastTarget) return true;
  }
  return false;
}

// Later children are in front of earlier ones and of their parent, so they are tried first.
GameObject* topmostIn(GameObject& node, const UIRect& rect, Vec2 point) {
  // Children are searched before the node's own rectangle is looked at, so a child reaching
  // outside its parent can still be hit there.
  const auto& children = node.children();
  for (std::size_t i = children.size(); i-- > 0;) {
    GameObject& child = *children[i];
    if (!ui_layout::walksInto(child)) continue;
    if (GameObject* hit = topmostIn(child, ui_layout::childRect(child, rect), point)) return hit;
  }
  return takesHit(node, rect, point) ? &node : nullptr;
}

// A component that is switched off does not count, so a press on its object passes to an ancestor
// with an active handler.
bool hasHandler(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled() &&
        (dynamic_cast<const PointerHandler*>(c.get()) || dynamic_cast<const PointerDownReceiver*>(c.get())))
      return true;
  return false;
}

// The object that takes a press on `hit`: the nearest with a handler, up to the canvas's own object.
GameObject* handlerFor(GameObject& hit, const GameObject& canvasObject) {
  for (GameObject* o = &hit; o; o = o->parent()) {
    if (hasHandler(*o)) return o;
    // Checked after the handler test, so the canvas's object can itself take the press, but
    // nothing above it can.
    if (o == &canvasObject) break;
  }
  return nullptr;
}

// Calls `call` on every active handler of the object. Indexes, not iterators: a handler may add
// components to its object.
template <class Call>
void eachHandler(GameObject& object, Call call) {
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<PointerHandler*>(c)) call(*handler);
  }
}

}  // namespace

UIEventSystem& UIEventSystem::of(Engine& engine) { return engine.extension<UIEventSystem>(); }

const std::vector<Canvas*>& UIEventSystem::canvases() {
  // Sorting orders may change at any time; a handful of canvases sorts in no time and in place.
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    // std::sort may reorder equals, so the sequence settles ties and canvases of the same sorting
    // order keep a steady order.
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->sequence() < b->sequence();
  });
  return canvases_;
}

void UIEventSystem::addCanvas(Canvas& canvas) {
  // Adding a canvas twice has no effect.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UIEventSystem::removeCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  // The press itself stays, so its target still gets the drags and the up, with a canvas position
  // of (0, 0).
  for (auto& p : presses_)
    if (p.canvas == &canvas) p.canvas.reset();
}

UIEventSystem::Hit UIEventSystem::hitTest(Vec2 windowPixel) {
  if (windowSize_.x <= 0 || windowSize_.y <= 0) return {};
  const auto& order = canvases();
  // The list runs back to front, so it is walked from its end and the frontmost hit wins.
  for (std::size_t i = order.size(); i-- > 0;) {
    Canvas* canvas = order[i];
    if (!canvas->usable() || canvas->gameObject().isCondemned()) continue;
    // Canvases may differ in scale, so the pixel is converted anew for each.
    const Vec2 point = canvas->toCanvas(windowPixel, windowSize_);
    if (GameObject* hit = topmostIn(canvas->gameObject(), canvas->rect(windowSize_), point)) return {hit, canvas};
  }
  return {};
}

GameObject* UIEventSystem::handlerUnder(Vec2 windowPixel) {
  const Hit hit = hitTest(windowPixel);
  return hit.object ? handlerFor(*hit.object, hit.canvas->gameObject()) : nullptr;
}

UIEventSystem::Press* UIEventSystem::findPress(int pointerId) {
  for (auto& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

void UIEventSystem::beforeUpdates() {
  // Must come before the reading, which fills the list again, and the merge into `taken_` must
  // come after it.
  takenThisFrame_.clear();
  readMouse();
  readTouches();
  keepTakenPointersThatAreDown();
}

void UIEventSystem::readMouse() {
  const Input& in = engine_.input();
  constexpr int kPrimary = 0;
  const Vec2 at = in.mousePosition();
  const bool down = in.getMouseButtonDown(kPrimary), held = in.getMouseButton(kPrimary), up = in.getMouseButtonUp(kPrimary);
  // Within one frame the button may come up and go down again, or go down and come up (a quick click).
  if (up && findPress(kMousePointer)) release(kMousePointer, at, false);
  // A quick click has down and up set but not held: press, then release, both in this frame. With
  // an older press and the button held again, the line above ends the old press and this one
  // starts a new one.
  if (down) {
    press(kMousePointer, at);
    if (!held) release(kMousePointer, at, false);
  } else if (held) {
    drag(kMousePointer, at);
  }
  if (!held && findPress(kMousePointer)) release(kMousePointer, at, true);  // the button came up unseen
}

void UIEventSystem::readTouches() {
  const Input& in = engine_.input();
  for (int i = 0; i < in.touchCount(); ++i) {
    const Touch& t = in.getTouch(i);
    switch (t.phase) {
      case TouchPhase::Began: press(t.fingerId, t.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: drag(t.fingerId, t.position); break;
      case TouchPhase::Ended: release(t.fingerId, t.position, false); break;
      case TouchPhase::Canceled: release(t.fingerId, t.position, true); break;
    }
  }
  // A finger that vanished without ending (the input was reset) lets go of what it held.
  for (std::size_t i = 0; i < presses_.size();) {
    const int id = presses_[i].pointerId;
    // The mouse is never among the touches and readMouse() has already dealt with it, so its press
    // must not be dropped here.
    bool present = id == kMousePointer;
    for (int k = 0; k < in.touchCount() && !present; ++k) present = in.getTouch(k).fingerId == id;
    if (present) {
      ++i;
      continue;
    }
    // The release erases this entry and the next one moves to index i, so i is not advanced.
    release(id, {}, true);
  }
}

void UIEventSystem::press(int pointerId, Vec2 windowPixel) {
  if (findPress(pointerId)) release(pointerId, windowPixel, true);  // its release went unseen
  const Hit hit = hitTest(windowPixel);
  if (!hit.object) return;
  // Noted before a handler is looked for: a plain image that takes hits keeps the pointer for the
  // interface even if nothing reacts to it.
  takenThisFrame_.push_back(pointerId);
  GameObject* target = handlerFor(*hit.object, hit.canvas->gameObject());
  if (!target) return;
  presses_.push_back({pointerId, target->handle(), hit.canvas->handleAs<Canvas>()});
  const PointerEvent e{pointerId, windowPixel, hit.canvas->toCanvas(windowPixel, windowSize_), true};
  // Not eachHandler(), because PointerDownReceiver components are called here too. One that is
  // both kinds gets both calls.
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    Component* c = target->components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<PointerHandler*>(c)) handler->pointerDown(e);
    if (auto* receiver = dynamic_cast<PointerDownReceiver*>(c)) receiver->onPointerDown();
  }
}

void UIEventSystem::drag(int pointerId, Vec2 windowPixel) {
  Press* p = findPress(pointerId);
  if (!p) return;
  GameObject* target = p->target.get();
  // The target was destroyed while held: the press is dropped without an event, as no one is left
  // to receive it.
  if (!target) {
    std::erase_if(presses_, [&](const Press& q) { return q.pointerId == pointerId; });
    return;
  }
  const Vec2 position = p->canvas ? p->canvas->toCanvas(windowPixel, windowSize_) : Vec2{};
  // Compares handlers, not hit objects: over a label inside a button the pointer is still over the
  // button, while another object in front of it makes this false.
  const PointerEvent e{pointerId, windowPixel, position, handlerUnder(windowPixel) == target};
  eachHandler(*target, [&](PointerHandler& h) { h.pointerDrag(e); });
}

bool UIEventSystem::pointerTaken(int pointerId) const {
  // The second list covers a tap that began and ended within one frame, which `taken_` no longer
  // holds.
  return std::find(taken_.begin(), taken_.end(), pointerId) != taken_.end() ||
         std::find(takenThisFrame_.begin(), takenThisFrame_.end(), pointerId) != takenThisFrame_.end();
}

void UIEventSystem::keepTakenPointersThatAreDown() {
  const Input& in = engine_.input();
  // An id may end up here twice, say when the mouse button comes up and goes down again in one
  // frame. That does no harm: lookups ask for presence, and the test below removes all copies
  // together.
  taken_.insert(taken_.end(), takenThisFrame_.begin(), takenThisFrame_.end());
  std::erase_if(taken_, [&](int id) {
    if (id == kMousePointer) return !in.getMouseButton(0);
    for (int k = 0; k < in.touchCount(); ++k) {
      const Touch& t = in.getTouch(k);
      if (t.fingerId == id) return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    }
    return true;
  });
}

void UIEventSystem::release(int pointerId, Vec2 windowPixel, bool lost) {
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == pointerId; });
  if (it == presses_.end()) return;
  // Copied and erased before any handler runs, so handlers that lead to changes in `presses_`
  // cannot invalidate it, and a second release of the same pointer finds nothing.
  const Press p = *it;
  presses_.erase(it);
  GameObject* target = p.target.get();
  if (!target) return;
  const Vec2 position = p.canvas ? p.canvas->toCanvas(windowPixel, windowSize_) : Vec2{};
  // A lost pointer is never over its target, so it gets an up but no click. The test is made
  // before the up, so a handler that moves the object does not change the outcome.
  const PointerEvent e{pointerId, windowPixel, position, !lost && handlerUnder(windowPixel) == target};
  eachHandler(*target, [&](PointerHandler& h) { h.pointerUp(e); });
  // The handle is asked again because a pointerUp handler may have destroyed the target. The up
  // comes first, so a button has let go of the pointer before its calls run.
  if (e.overTarget && p.target) eachHandler(*target, [&](PointerHandler& h) { h.pointerClick(e); });
}

}  // namespace platform
