// Components resting from a tick that would find what it found before: put back in their ticks by
// every change that could concern them, and only by those.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics2D.h"
#include "support/TestWorld.h"

namespace platform::physics {
namespace {

using testing_support::TestWorld;

LayerMask groundLayer() { return {1u << layerFromName("Ground")}; }

// Looks at one object's place and at the Ground layer in the tick named, and rests while both hold,
// as a stomped enemy's ground check does in the physics step and an enemy's shadow every frame.
template <RestTicks kTicks>
struct Looker : Component {
  static void declare(ComponentDecl<Looker>&) {}
  Handle<GameObject> watched;
  int ticks = 0;
  std::uint64_t seenChanges = 0, seenTick = 0;

  // What it saw is what there is now.
  bool upToDate() {
    return seenChanges == engine().physics().changesOnLayers(groundLayer()) &&
           (!watched || watched->unmovedSince(seenTick));
  }

 protected:
  void fixedUpdate() override {
    if (kTicks == RestTicks::physicsSteps) look();
  }
  void update() override {
    if (kTicks == RestTicks::frameTicks) look();
  }

 private:
  void look() {
    ++ticks;
    Physics2D& physics = engine().physics();
    const std::uint64_t changes = physics.changesOnLayers(groundLayer());
    if (ticks > 1 && changes == seenChanges && (!watched || watched->unmovedSince(seenTick))) {
      physics.rest(*this, kTicks, groundLayer(), {watched.get()});
      return;
    }
    seenChanges = changes;
    seenTick = GameObject::moveClock();
  }
};

// Puts nothing in place, as a transform source that drives nothing yet.
struct StillSource : GameObject::TransformSource {
  void settleTransform() override {}
  void collidersBelow() override {}
};

const char* kScene = R"({"format": 1, "objects": [
  {"name": "Holder", "position": [0, 2], "children": [{"name": "Probe"}]},
  {"name": "Other holder", "position": [20, 2]},
  {"name": "Ground", "position": [0, 0], "components": [{"type": "BoxCollider2D", "layer": "Ground", "size": [4, 1]}]},
  {"name": "Crate", "position": [8, 0], "components": [{"type": "BoxCollider2D", "layer": "Enemy", "size": [1, 1]}]},
  {"name": "Stranger", "position": [30, 0]},
  {"name": "Looking"}]})";

template <class T>
class RestingComponentsTest : public ::testing::Test {};
using Lookers = ::testing::Types<Looker<RestTicks::physicsSteps>, Looker<RestTicks::frameTicks>>;
TYPED_TEST_SUITE(RestingComponentsTest, Lookers);

TYPED_TEST(RestingComponentsTest, EveryChangeThatConcernsARestingLookPutsItBackAndNoOtherDoes) {
  TestWorld world([](ComponentRegistry& r) {
    registerPlatformComponents(r);
    r.add<TypeParam>("Looker");
  });
  world.scene("S", kScene);
  world.load("S");
  GameObject& probe = *world.find("Probe");
  auto made = std::make_unique<TypeParam>();
  TypeParam& looker = *made;
  looker.watched = probe.handle();
  world.engine->addComponent(*world.find("Looking"), std::move(made));
  world.frames(3);
  ASSERT_TRUE(looker.upToDate());

  StillSource source;
  const auto find = [&](const char* name) { return world.find(name); };
  GameObject& ground = *find("Ground");
  struct Change {
    std::string what;
    std::function<void()> make;
    bool concerns;
  };
  const std::vector<Change> changes = {
      {"nothing", [] {}, false},
      {"an object elsewhere moves", [&] { find("Stranger")->setLocalPosition({31, 0, 0}); }, false},
      {"a collider on another layer moves", [&] { find("Crate")->setLocalPosition({9, 0, 0}); }, false},
      {"the watched object moves", [&] { probe.setLocalPosition({0, 1, 0}); }, true},
      {"the object holding it moves, with no collider on either", [&] { find("Holder")->setLocalPosition({1, 2, 0}); }, true},
      {"a zero of its place turns to minus zero", [&] { probe.setLocalPosition({-0.0f, 1, 0}); }, true},
      {"it is hung from another object", [&] { probe.setParent(find("Other holder"), true); }, true},
      {"its old holder moves", [&] { find("Holder")->setLocalPosition({2, 2, 0}); }, false},
      {"its new holder moves", [&] { find("Other holder")->setLocalPosition({21, 2, 0}); }, true},
      {"the ground moves", [&] { ground.setLocalPosition({0, -1, 0}); }, true},
      {"the ground is switched off", [&] { ground.setActive(false); }, true},
      {"the ground is switched on", [&] { ground.setActive(true); }, true},
      {"more ground is made",
       [&] {
         GameObject& more = world.engine->createObject("More ground");
         auto box = std::make_unique<BoxCollider2D>();
         box->layer = PhysicsLayer{layerFromName("Ground")};
         world.engine->addComponent(more, std::move(box));
       },
       true},
      {"the looker is switched off", [&] { looker.setEnabled(false); }, false},
      {"the looker is switched on", [&] { looker.setEnabled(true); }, true},
      {"the watched object is destroyed", [&] { world.engine->destroy(probe); }, true},
  };
  for (const Change& change : changes) {
    world.frames(2);  // resting again
    const int ticks = looker.ticks;
    change.make();
    world.frames(2);
    EXPECT_EQ(looker.ticks > ticks, change.concerns) << change.what;
    EXPECT_TRUE(looker.upToDate()) << change.what;
  }

  // A watched object placed by a transform source moves when asked where it is: no rest.
  GameObject& sourced = *find("Stranger");
  sourced.setTransformSource(&source);
  looker.watched = sourced.handle();
  looker.setEnabled(false);
  looker.setEnabled(true);
  world.frames(2);
  const int ticks = looker.ticks;
  world.frames(3);
  EXPECT_GE(looker.ticks, ticks + 2) << "it goes on looking";
  sourced.setTransformSource(nullptr);
}

}  // namespace
}  // namespace platform::physics
