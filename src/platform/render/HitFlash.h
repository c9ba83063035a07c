#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A hit's look on the skeleton of its object: a short white flash and a knock-back of the drawing that
// springs back, for a stomped enemy or a hurt runner. Only the drawing moves; the object stays where
// the game has it, so nothing the game reads changes.
class HitFlash : public Component {
 public:
  float duration = 0.35f;  // seconds of game time
  float knockBack = 0.3f;  // world units at the farthest

  static void declare(ComponentDecl<HitFlash>& d);

  // Starts the effect again from its beginning. The drawing is knocked along `away` (only its
  // direction counts; a zero vector knocks nothing and only flashes).
  void Play(Vec2 away);
  bool playing() const { return elapsed_ >= 0; }

 protected:
  void update() override;
  void onDisable() override;

 private:
  void show(float flash, Vec2 offset);

  float elapsed_ = -1;  // below 0: not playing
  Vec2 away_;
};

}  // namespace platform
