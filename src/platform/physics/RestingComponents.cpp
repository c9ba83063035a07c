#include "platform/physics/RestingComponents.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform::physics {

bool RestingComponents::add(Component& c, RestTicks ticks, std::uint32_t layers,
                            std::initializer_list<GameObject*> watched) {
  Rest rest{&c, ticks, layers, {}};
  std::size_t n = 0;
  for (GameObject* w : watched) {
    if (!w) continue;
    if (n == rest.watched.size()) return false;
    for (const GameObject* o = w; o; o = o->parent_)
      if (o->source_) return false;
    rest.watched[n++] = w;
  }
  for (GameObject* w : rest.watched) countAbove(w, 1);
  rests_.push_back(rest);
  ++c.rests_;
  layers_ |= layers;
  if (ticks == RestTicks::physicsSteps)
    engine_.setFixedUpdatesPaused(c, true);
  else
    engine_.setUpdatesPaused(c, true);
  return true;
}

void RestingComponents::movedOrGoing(const GameObject& object) {
  wakeIf([&](const Rest& rest) {
    for (const GameObject* w : rest.watched)
      if (w && (w == &object || w->isDescendantOf(&object))) return true;
    return false;
  });
}

void RestingComponents::switched(const Component& c) {
  if (c.rests_ > 0) wakeIf([&](const Rest& rest) { return rest.component == &c; });
}

void RestingComponents::wakeThoseOnLayer(int layer) {
  wakeIf([&](const Rest& rest) { return ((rest.layers >> layer) & 1u) != 0; });
}

template <class Concerned>
void RestingComponents::wakeIf(Concerned concerned) {
  // Waking only clears a pause, which calls nothing back, so the list holds still meanwhile.
  std::size_t kept = 0;
  layers_ = 0;
  for (const Rest& rest : rests_) {
    if (concerned(rest)) {
      wake(rest);
      continue;
    }
    layers_ |= rest.layers;
    rests_[kept++] = rest;
  }
  rests_.resize(kept);
}

void RestingComponents::wake(const Rest& rest) {
  for (GameObject* w : rest.watched) countAbove(w, -1);
  --rest.component->rests_;
  // A component its own code has put back and paused since for its own reasons is put back too: its
  // tick then pauses it again.
  if (rest.ticks == RestTicks::physicsSteps)
    engine_.setFixedUpdatesPaused(*rest.component, false);
  else
    engine_.setUpdatesPaused(*rest.component, false);
}

void RestingComponents::countAbove(GameObject* watched, int by) {
  for (GameObject* o = watched; o; o = o->parent_) o->restsBelow_ += by;
}

}  // namespace platform::physics
