#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/camera/GroundContact.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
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

  // The last ground check found the ground as it had left it, and changed nothing.
  bool groundLookHeld() const { return groundLookHeld_; }

 private:
  // What the last ground check looked from and what it left: while neither the probe nor anything on
  // the ground layers has moved since, a check would find the same (a dead enemy lying still).
  struct GroundLook {
    const platform::GameObject* probe = nullptr;
    std::uint64_t tick = 0;  // the move clock as it looked
    std::uint64_t groundChanges = 0;
    float radius = 0;
    std::uint32_t mask = 0;
    bool grounded = false;
    float groundY = 0;
  };
  bool findsWhatItFound(const platform::GameObject& probe, std::uint64_t groundChanges) const;
  GroundLook lastLook_;
  bool groundLookHeld_ = false;
  platform::physics::OverlapMemo lastProbe_;  // a character sinking where nothing is near is not asked for again
};

}  // namespace game
