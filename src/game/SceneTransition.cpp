/*
 * Covers and uncovers the screen through animator triggers and runs an action while it is covered.
 * The static calls go to the single instance and do nothing without one.
 */
#include "game/SceneTransition.h"

namespace game {

void SceneTransition::declare(platform::ComponentDecl<SceneTransition>& d) {
  d.describe(
      "The full-screen transition between screens, on an object kept across scene loads. Scene changes and level "
      "resets run 1.2 s after it starts covering the screen.");
  d.field("transition", &SceneTransition::transition)
      .required()
      .doc("The animator that covers the screen on the trigger \"out\" and uncovers it on \"in\".");
  d.field("cover", &SceneTransition::cover)
      .doc("The curtain's canvas: in front of every other, except the menus of a paused level.");
}

void SceneTransition::start() { engine().dontDestroyOnLoad(gameObject()); }

void SceneTransition::In() {
  SceneTransition* self = getInstance();
  if (!self) return;
  if (self->transition) self->transition->SetTrigger("in");
}

void SceneTransition::Out(Action action) {
  SceneTransition* self = getInstance();
  if (!self) return;  // no transition in this process: nothing happens, not even the action
  if (self->transition) self->transition->SetTrigger("out");
  self->startRoutine(self->Wait1ThenCallFunction(std::move(action)));
}

// The curtain's own order is saved only on the first move, so a repeated call cannot save a
// lowered one. With an own order of 100 and a canvas at 50, the curtain goes to 49, and null
// brings it back to 100.
void SceneTransition::KeepBehind(const platform::Canvas* canvas) {
  SceneTransition* self = getInstance();
  if (!self || !self->cover) return;
  if (!self->coverOrder_) self->coverOrder_ = self->cover->sortingOrder;
  self->cover->sortingOrder = canvas ? canvas->sortingOrder - 1 : *self->coverOrder_;
}

// Runs on the transition's own object, which is kept across loads, so a scene change does not cut
// the wait short.
platform::Routine SceneTransition::Wait1ThenCallFunction(Action action) {
  co_await platform::WaitForSeconds{kOutSeconds};
  if (action) action();
}

}  // namespace game
