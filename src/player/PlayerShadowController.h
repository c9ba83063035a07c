#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RestingLook.h"

namespace game {

// The character's shadow: it sits on the ground under the character and shrinks as the character
// rises, vanishing 4 units above the ground.
class PlayerShadowController : public platform::Component {
 public:
  platform::Handle<platform::GameObject> player;
  float maxScale = 0.15f;
  bool useRaycast = false;
  platform::physics::LayerMask whatIsGround;
  float overrideGroundPos = -100;

  static void declare(platform::ComponentDecl<PlayerShadowController>& d);
  void GetRaycastYPos();
  float size() const { return currentScale; }

 protected:
  void start() override;
  void update() override;

 private:
  float scaleMult = 1;
  float currentScale = 0.15f;
  float groundYPos = 0;
  bool shouldShowShadow = false;
  platform::physics::RaycastMemo lastRay_;  // a character sinking where nothing is near is not cast for again

  // A tick reads the character's place and, casting its ray, the ground layers, or else the ground
  // height it keeps; it sets the shadow's place and size from those alone. While they hold it would
  // do the same again (the shadow of an enemy waiting in the air, or lying dead).
  platform::physics::RestingLook<bool, float, bool, float> look_{useRaycast, maxScale, shouldShowShadow, groundYPos};
};

}  // namespace game
