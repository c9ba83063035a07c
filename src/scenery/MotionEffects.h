#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TransformDriver.h"

namespace game {

// Drifts an object at a constant velocity (local units per second, per physics step) and puts it back at
// its first-frame place on every retry. A shot can be switched off once it is left behind the runner,
// as an enemy is: otherwise it would roll on for the rest of the level where nobody sees it.
class MoveOverTime : public platform::Component {
 public:
  // How far behind the runner a drifting object is switched off, when it asks to be.
  static constexpr float kBehindPlayer = 10;

  float moveX = 0;
  float moveY = 0;
  bool offBehindPlayer = false;
  static void declare(platform::ComponentDecl<MoveOverTime>& d);
  void ResetPosition();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  platform::Vec3 startingPosition;
  bool switchedOff_ = false;  // by being left behind; the retry switches it on again
};

// Makes an object's size swing between `minScale` and 1 (a triangle wave on game time). The size is
// set when someone looks at it (TransformDriver).
class Pulse : public platform::TransformDriver {
 public:
  float minScale = 0;
  float rate = 0.1f;
  static void declare(platform::ComponentDecl<Pulse>& d);
  static float pingPong(float t, float length);

 protected:
  void drive(double time) override;
  float largestScaleOnly() const override;
};

// Spins an object: `speed` degrees per second about each local axis, weighted by `rotateAround`.
class Rotate : public platform::Component {
 public:
  platform::Vec3 rotateAround;
  float speed = 0;
  static void declare(platform::ComponentDecl<Rotate>& d);

 protected:
  void update() override;
};

}  // namespace game
