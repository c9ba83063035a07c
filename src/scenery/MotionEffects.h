#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TransformDriver.h"

namespace game {

// Drifts an object at a constant velocity (local units per second, per physics step) and puts it back at
// its first-frame place on every retry.
class MoveOverTime : public platform::Component {
 public:
  float moveX = 0;
  float moveY = 0;
  static void declare(platform::ComponentDecl<MoveOverTime>& d);
  void ResetPosition();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  platform::Vec3 startingPosition;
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
