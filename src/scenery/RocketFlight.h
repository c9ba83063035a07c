#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/ParticleEmitter.h"

namespace game {

// A rocket that waits on its pad until an animation event lights it (`Ignite`) and sends it up
// (`Launch`), climbing faster and faster. Its flight ends when the you-won screen freezes the
// scenery, and a retry puts it back on its pad, unlit.
class RocketFlight : public platform::Component {
 public:
  platform::Handle<platform::ParticleEmitter> flame;
  float startSpeed = 1;     // units per second at lift-off
  float acceleration = 8;   // units per second, per second
  float maxSpeed = 30;

  static void declare(platform::ComponentDecl<RocketFlight>& d);

  void Ignite();
  void Launch();
  // Back on the pad, unlit.
  void Park();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  platform::Vec3 padPosition_;
  bool flying_ = false;
  float speed_ = 0;
};

}  // namespace game
