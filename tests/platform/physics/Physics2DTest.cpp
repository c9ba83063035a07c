// The collision system over scene objects: a ray cast or a circle asked about again through a memo
// answers as a fresh one whatever moved, appeared or went away in between.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/physics/Physics2D.h"
#include "support/TestWorld.h"

namespace platform::physics {
namespace {

using testing_support::TestWorld;

// Two pieces of ground under x = 0, the upper on the Ground layer, the lower on Default, and a box
// on the Enemy layer off to the side.
const char* kScene = R"({"format": 1, "objects": [
  {"name": "Upper", "position": [0, -1], "components": [{"type": "BoxCollider2D", "layer": "Ground", "size": [2, 1]}]},
  {"name": "Lower", "position": [0, -3], "components": [{"type": "BoxCollider2D", "layer": "Default", "size": [2, 1]}]},
  {"name": "Side", "position": [5, 0], "components": [{"type": "BoxCollider2D", "layer": "Enemy", "size": [1, 1]}]}]})";

TEST(Physics2D, RaysAndCirclesThroughAMemoAnswerAsFreshOnesAfterEveryChange) {
  TestWorld world(registerPlatformComponents);
  world.scene("S", kScene);
  world.load("S");
  Physics2D& physics = world.engine->physics();
  const LayerMask groundAndDefault{(1u << layerFromName("Ground")) | (1u << layerFromName("Default"))};
  RaycastMemo here, there;  // each always asked from its own place
  OverlapMemo probe;
  const auto checkRay = [&](const std::string& step, Vec2 origin, RaycastMemo& memo) {
    const auto fresh = physics.raycast(origin, {0, -1}, 6, groundAndDefault);
    const auto memoised = physics.raycast(origin, {0, -1}, 6, groundAndDefault, memo);
    ASSERT_EQ(fresh.has_value(), memoised.has_value()) << step;
    if (!fresh) return;
    EXPECT_EQ(fresh->collider, memoised->collider) << step;
    EXPECT_EQ(fresh->point, memoised->point) << step;
    EXPECT_EQ(fresh->distance, memoised->distance) << step;
  };
  const auto check = [&](const std::string& step, Vec2 origin, RaycastMemo& memo) {
    const auto overlaps = physics.overlapCircleAll({0, -1.2f}, 0.8f, groundAndDefault);
    const std::vector<Collider2D*> fresh(overlaps.begin(), overlaps.end());
    const auto memoised = physics.overlapCircleAll({0, -1.2f}, 0.8f, groundAndDefault, probe);
    EXPECT_EQ(fresh, std::vector<Collider2D*>(memoised.begin(), memoised.end())) << step;
    checkRay(step, origin, memo);
  };
  const auto object = [&](const char* name) { return world.find(name); };
  GameObject* upper = object("Upper");
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"nothing changed", [] {}},
      {"a collider on another layer moved", [&] { object("Side")->setLocalPosition({6, 0, 0}); }},
      {"the upper ground moved down", [&] { upper->setLocalPosition({0, -2, 0}); }},
      {"the upper ground grew", [&] { upper->setLocalScale({1, 2, 1}); }},
      {"the upper ground was switched off", [&] { upper->setActive(false); }},
      {"the lower ground moved away", [&] { object("Lower")->setLocalPosition({10, -3, 0}); }},
      {"the upper ground came back", [&] { upper->setActive(true); }},
      {"the upper ground was destroyed", [&] { world.engine->destroy(*upper); }},
  };
  for (const auto& [step, change] : steps) {
    change();
    check(step + ", at once", {0, 0}, here);
    world.frames(1);
    check(step + ", a frame later", {0, 0}, here);
    check(step + ", from another place", {0.5f, 0}, there);
  }
}

// A memo asked from a place that keeps moving (an enemy sinking into a pit between two pieces of
// ground, its shadow ray with it) answers as fresh queries do: past the boxes it found clear, down
// to a floor far below, and when a ledge moves in under it.
TEST(Physics2D, AMemoAskedFromAMovingPlaceAnswersAsFreshOnes) {
  TestWorld world(registerPlatformComponents);
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Left", "position": [-3, -1], "components": [{"type": "BoxCollider2D", "layer": "Ground", "size": [4, 2]}]},
    {"name": "Right", "position": [3, -1], "components": [{"type": "BoxCollider2D", "layer": "Ground", "size": [4, 2]}]},
    {"name": "Floor", "position": [0, -25], "components": [{"type": "BoxCollider2D", "layer": "Ground", "size": [2, 1]}]},
    {"name": "Ledge", "position": [9, -9], "components": [{"type": "BoxCollider2D", "layer": "Ground", "size": [1, 1]}]}]})");
  world.load("S");
  Physics2D& physics = world.engine->physics();
  const LayerMask ground{1u << layerFromName("Ground")};
  RaycastMemo shadow;
  OverlapMemo feet;
  for (int step = 0; step < 900; ++step) {
    const Vec2 at{0.02f * static_cast<float>(step % 7), 1 - step / 30.0f};
    if (step == 300) world.find("Ledge")->setLocalPosition({0.5f, -11, 0});  // moves in under the sinker
    const auto fresh = physics.raycast({at.x, at.y + 0.1f}, {0, -1}, 4, ground);
    const auto memoised = physics.raycast({at.x, at.y + 0.1f}, {0, -1}, 4, ground, shadow);
    ASSERT_EQ(fresh.has_value(), memoised.has_value()) << "step " << step;
    if (fresh) { EXPECT_EQ(fresh->collider, memoised->collider) << "step " << step; }
    const auto overlaps = physics.overlapCircleAll(at, 0.2f, ground);
    const std::vector<Collider2D*> freshFound(overlaps.begin(), overlaps.end());
    const auto memoFound = physics.overlapCircleAll(at, 0.2f, ground, feet);
    ASSERT_EQ(freshFound, std::vector<Collider2D*>(memoFound.begin(), memoFound.end())) << "step " << step;
  }
}

// Trigger listeners for the test below: each writes down who entered its object's trigger.
std::vector<std::string> heard;
struct Deaf : Component {
  static void declare(ComponentDecl<Deaf>&) {}
};
struct AllEars : Component {
  static void declare(ComponentDecl<AllEars>&) {}

 protected:
  void onTriggerEnter(GameObject& other) override { heard.push_back(gameObject().name() + "<" + other.name()); }
};
struct RunnerEars : AllEars {
  static void declare(ComponentDecl<RunnerEars>& d) { d.reactsToTriggersOf("Runner"); }

 protected:
  void onTriggerEnter(GameObject& other) override {
    if (other.tag() == "Runner") AllEars::onTriggerEnter(other);
  }
};

// A trigger looks only for the tags its object's components react to, and for everything when one
// of them does not say; a component joining later widens that without reporting who stands inside.
TEST(Physics2D, TriggersAreEnteredByWhatTheirComponentsReactTo) {
  TestWorld world([](ComponentRegistry& r) {
    registerPlatformComponents(r);
    r.add<Deaf>("Deaf");
    r.add<AllEars>("AllEars");
    r.add<RunnerEars>("RunnerEars");
  });
  using Interest = ComponentType::TriggerInterest;
  EXPECT_EQ(world.registry.find("Deaf")->triggerInterest, Interest::None);
  EXPECT_EQ(world.registry.find("AllEars")->triggerInterest, Interest::Any);
  EXPECT_EQ(world.registry.find("RunnerEars")->triggerInterest, Interest::Tags);
  EXPECT_EQ(world.registry.find("RunnerEars")->triggerTags, std::vector<std::string>{"Runner"});

  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Picky", "position": [0, 0], "components": [
      {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}, {"type": "RunnerEars"}, {"type": "Deaf"}]},
    {"name": "Open", "position": [10, 0], "components": [
      {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}, {"type": "AllEars"}]},
    {"name": "Runner", "tag": "Runner", "position": [-5, 0], "components": [
      {"type": "Body2D"}, {"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "Crate", "position": [-5, 5], "components": [
      {"type": "Body2D"}, {"type": "BoxCollider2D", "size": [1, 1]}]}]})");
  world.load("S");
  heard.clear();
  const auto moveTo = [&](const char* name, float x, float y) {
    world.find(name)->setLocalPosition({x, y, 0});
    world.frames(1);
  };
  moveTo("Runner", 0, 0);
  moveTo("Crate", 0, 0.5f);
  moveTo("Runner", 10, 0);
  moveTo("Crate", 10, 0.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"Picky<Runner", "Open<Runner", "Open<Crate"}));

  heard.clear();
  moveTo("Crate", 0, 0.5f);
  world.engine->addComponent(*world.find("Picky"), std::make_unique<AllEars>());
  world.frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{}) << "the crate was there before anyone listened for it";
  moveTo("Crate", 0, 5);
  moveTo("Crate", 0, 0.5f);
  EXPECT_EQ(heard, std::vector<std::string>{"Picky<Crate"});
}

}  // namespace
}  // namespace platform::physics
