// Drawing between physics steps: halfway through a step the drawn place is halfway between the last
// two physics states, teleports snap, the camera's target keeps still and nothing is written back.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/sdl/MotionSmoother.h"
#include "platform/sdl/WorldView.h"
#include "support/TestWorld.h"

namespace platform::sdl {
namespace {

// Moves right by `step` every physics step, and `jump` further at physics step `jumpAtStep`.
class Stepper : public Component {
 public:
  float step = 0.15f;
  float jump = 0;
  int jumpAtStep = -1;
  static void declare(ComponentDecl<Stepper>& d) {
    d.field("step", &Stepper::step);
    d.field("jump", &Stepper::jump);
    d.field("jumpAtStep", &Stepper::jumpAtStep);
  }

 protected:
  void fixedUpdate() override {
    ++steps_;
    Vec3 p = gameObject().position();
    p.x += step + (steps_ == jumpAtStep ? jump : 0);
    gameObject().setPosition(p);
  }

 private:
  int steps_ = 0;
};

class MotionSmootherTest : public ::testing::Test {
 protected:
  static void registerTypes(ComponentRegistry& r) {
    registerPlatformComponents(r);
    r.add<Stepper>("Stepper");
  }
  void load(const std::string& stepper) {
    world.scene("S", R"({"format": 1, "objects": [
      {"name": "Main Camera", "position": [0, 0, -10]},
      {"name": "Follow", "components": [
        {"type": "VirtualCamera", "follow": "Runner", "mainCamera": "Main Camera"},
        {"type": "FramingFollower", "screenX": 0.3, "m_XDamping": 0.5, "m_YDamping": 0}]},
      {"name": "Runner", "components": [)" + stepper + R"(]}]})");
    world.load("S");
    runner = world.find("Runner");
    smoother.place(*runner);  // from now on it is followed
  }
  // Whole frames of one physics step each, then half a step more.
  void stepsAndAHalf(int steps) {
    world.frames(steps);
    world.frames(1, 1.0 / 120.0);
  }

  testing_support::TestWorld world{registerTypes};
  MotionSmoother smoother{*world.engine};
  GameObject* runner = nullptr;
};

TEST_F(MotionSmootherTest, HalfwayThroughAStepTheDrawnPlaceIsHalfwayBetweenTheLastTwoStates) {
  load(R"({"type": "Stepper", "step": 0.15})");
  stepsAndAHalf(3);
  EXPECT_NEAR(smoother.alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(smoother.place(*runner).x, (0.30f + 0.45f) / 2, 1e-3f);
  EXPECT_NEAR(runner->position().x, 0.45f, 1e-5f) << "drawing never moves the object";
}

TEST_F(MotionSmootherTest, ATeleportIsDrawnWhereItLandedAtOnce) {
  load(R"({"type": "Stepper", "step": 0.15, "jump": 5, "jumpAtStep": 3})");
  stepsAndAHalf(3);
  EXPECT_FLOAT_EQ(smoother.place(*runner).x, runner->position().x);

  // Moved by frame code since the last step: also no sliding across the level.
  runner->setPosition({100, 0, 0});
  EXPECT_FLOAT_EQ(smoother.place(*runner).x, 100);

  world.frames(2);  // two ordinary steps later it is smoothed again
  world.frames(1, 1.0 / 120.0);
  EXPECT_LT(smoother.place(*runner).x, runner->position().x);
}

TEST_F(MotionSmootherTest, TheFollowCamerasTargetKeepsItsPlaceOnScreen) {
  load(R"({"type": "Stepper", "step": 0.15})");
  stepsAndAHalf(20);
  const auto* camera = world.find("Follow")->getComponent<VirtualCamera>();
  const WorldView view = cameraView(camera, smoother, letterboxRect(1280, 720));
  const GameObject* main = world.find("Main Camera");
  // On screen the target is where the camera logic put it relative to the camera, though drawn
  // between two physics states.
  const Vec2 drawn = view.toPixels({smoother.place(*runner).x, smoother.place(*runner).y});
  EXPECT_NEAR(drawn.x, 640 + (runner->position().x - main->position().x) * view.pixelsPerUnit(), 1e-2f);
  EXPECT_NE(smoother.place(*runner).x, runner->position().x);
}

}  // namespace
}  // namespace platform::sdl
