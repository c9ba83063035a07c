#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/camera/GroundContact.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RestingLook.h"
#include "platform/render/SkeletonAnimation.h"

namespace game {

// The base of every moving character, the player and the enemies: its per-step displacement, its
// grounded state and the ground check. Motion is explicit: nothing but the game moves a character.
// The follow camera reads the grounded state to frame the height the character stands at.
class CharacterController2D : public platform::Component, public platform::GroundContact {
 public:
  float k_GroundedRadius = 0.15f;
  bool m_Grounded = false;
  bool shouldMove = true;
  bool isDead = false;
  bool isEnemy = true;
  platform::Handle<platform::SkeletonAnimation> skeletonAnimation;

  static void declare(platform::ComponentDecl<CharacterController2D>& d);

  // Every physics step: finds ground under the probe, and snaps onto it on the step the character lands.
  void GroundCheck();
  platform::Vec3 velocity() const { return m_Velocity; }
  float lastGroundY() const { return groundY; }
  bool standsOnGround() const override { return m_Grounded; }

 protected:
  void fixedUpdate() override { GroundCheck(); }

  float m_MovementSmoothing = 0.05f;  // kept for level files; nothing reads it
  platform::physics::LayerMask m_WhatIsGround;
  platform::Handle<platform::GameObject> m_GroundCheck;
  float groundY = 0;
  platform::Vec3 m_Velocity;

  // Takes the character out of its physics steps while its ground check would only find again what the
  // last one found (a dead enemy lying still); false, and it keeps ticking, where that check looked afresh.
  bool restWhileTheGroundHolds();

 private:
  // A check reads the probe's place, the ground layers, its radius and whether the character stood
  // (a jump takes it off the ground); it sets the grounded state and, on landing, the character's height.
  platform::physics::RestingLook<float, bool> groundLook_{k_GroundedRadius, m_Grounded};
  bool groundLookHeld_ = false;
  platform::physics::OverlapMemo lastProbe_;  // a character sinking where nothing is near is not asked for again
};

}  // namespace game
