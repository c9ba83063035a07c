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

}  // namespace
}  // namespace platform::physics
