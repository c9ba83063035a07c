#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {

// A component whose frame tick only sets its own object's local transform from the game time (a
// pulse, say). It is not called every frame: whenever the object's transform is read or written, it
// puts there what its latest frame tick would have, at that tick's game time, so nobody can tell.
// A long level's thousand pulsing coins so cost nothing while nobody looks at them. An object with
// colliders on it or below it is driven every frame instead: collision hears of moves as they happen.
class TransformDriver : public Component, private GameObject::TransformSource {
 protected:
  // What the frame tick does at game time `time`: set the object's local transform.
  virtual void drive(double time) = 0;
  // A driver that only scales its object alike on every axis also overrides largestScaleOnly (see
  // GameObject::TransformSource).

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void settleTransform() override;
  void collidersBelow() override;
  void beginDriving();
  void driveEveryFrame();

  bool started_ = false;
  bool onDemand_ = false;
  std::uint64_t firstRound_ = 0;    // the first frame-tick round that would have called it
  std::uint64_t settledRound_ = 0;  // the round whose transform the object holds
};

}  // namespace platform
