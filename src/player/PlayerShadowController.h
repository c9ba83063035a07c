#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"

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

  // What the last frame tick placed the shadow from and what it left: while neither the character nor
  // the shadow has moved since, and the ground layers hold the same, a tick would do the same again
  // (the shadow of an enemy waiting in the air, or lying dead).
  struct Look {
    const platform::GameObject* character = nullptr;
    std::uint64_t tick = 0;
    std::uint64_t groundChanges = 0;
    bool useRaycast = false;
    std::uint32_t mask = 0;
    float maxScale = 0, scaleMult = 0, currentScale = 0, groundYPos = 0;
    bool shouldShowShadow = false;
  };
  std::uint64_t groundChanges();
  bool leftAsItWas(const platform::GameObject* character, std::uint64_t changes) const;
  Look lastLook_;
};

}  // namespace game
