#include "player/CharacterController2D.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics2D.h"

namespace game {

void CharacterController2D::declare(platform::ComponentDecl<CharacterController2D>& d) {
  d.field("m_MovementSmoothing", &CharacterController2D::m_MovementSmoothing).doc("Kept for level files; unused.");
  d.field("m_WhatIsGround", &CharacterController2D::m_WhatIsGround).doc("The layers that count as ground.");
  d.field("m_GroundCheck", &CharacterController2D::m_GroundCheck)
      .doc("The probe point at the character's feet; without it the character is never grounded.");
  d.field("skeletonAnimation", &CharacterController2D::skeletonAnimation).doc("The character's skeleton.");
  d.field("k_GroundedRadius", &CharacterController2D::k_GroundedRadius).doc("Radius of the ground probe circle.");
  d.field("shouldMove", &CharacterController2D::shouldMove).doc("When false the character stands still.");
  d.field("isEnemy", &CharacterController2D::isEnemy)
      .doc("The character is an enemy: its ground check runs only while it is dead. The player has false.");
  d.state("m_Grounded", &CharacterController2D::m_Grounded);
  d.state("isDead", &CharacterController2D::isDead);
  d.state("groundY", &CharacterController2D::groundY);
  d.state("m_Velocity", &CharacterController2D::m_Velocity);
}

void CharacterController2D::GroundCheck() {
  groundLookHeld_ = false;
  if (isEnemy && !isDead) return;  // a live enemy never checks for ground (asked first: it is the cheaper)
  platform::GameObject* probeObject = m_GroundCheck.get();
  if (!probeObject) return;
  auto& physics = engine().physics();
  if (groundLook_.holds(physics, m_WhatIsGround, {probeObject})) {
    groundLookHeld_ = true;
    return;
  }
  const bool wasGrounded = m_Grounded;
  m_Grounded = false;
  const platform::Vec3 probe = probeObject->position();
  auto& self = gameObject();
  // Every collider found counts, in the order the query gives them: with two under the probe on the
  // landing step the character ends at the height of the last one.
  for (auto* collider : physics.overlapCircleAll({probe.x, probe.y}, k_GroundedRadius, m_WhatIsGround, lastProbe_)) {
    if (&collider->gameObject() == &self) continue;
    m_Grounded = true;
    groundY = collider->gameObject().position().y;
    if (!wasGrounded) {
      const platform::Vec3 p = self.position();
      self.setPosition({p.x, groundY, p.z});  // a move after the look: the next check looks again
    }
  }
  groundLook_.done();
}

bool CharacterController2D::restWhileTheGroundHolds() {
  return groundLookHeld_ && groundLook_.rest(*this, platform::physics::RestTicks::physicsSteps);
}

}  // namespace game
