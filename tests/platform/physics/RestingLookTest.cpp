// A look that lets its component rest: it holds while everything it names is as the last look left it,
// and no longer once any one of them changes; the rest it asks for wakes on what it names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RestingLook.h"
#include "support/TestWorld.h"

namespace platform::physics {
namespace {

using testing_support::TestWorld;

LayerMask layer(const char* name) { return {1u << layerFromName(name)}; }

// Looks at two objects, some layers and two values of its own every frame, and rests while they hold.
struct Looker : Component {
  static void declare(ComponentDecl<Looker>&) {}
  Handle<GameObject> first, second;
  LayerMask layers = layer("Ground");
  float radius = 0;
  bool flag = false;
  bool finishes = true;  // its work ends with `done`
  int works = 0;

 protected:
  void update() override {
    if (look_.holds(engine().physics(), layers, {first.get(), second.get()})) {
      look_.rest(*this, RestTicks::frameTicks);
      return;
    }
    ++works;
    if (finishes) look_.done();
  }

 private:
  RestingLook<float, bool> look_{radius, flag};
};

const char* kScene = R"({"format": 1, "objects": [
  {"name": "Holder", "position": [0, 2], "children": [{"name": "Probe"}]},
  {"name": "Second", "position": [5, 2]},
  {"name": "Stranger", "position": [30, 0]},
  {"name": "Ground", "components": [{"type": "BoxCollider2D", "layer": "Ground", "size": [4, 1]}]},
  {"name": "Crate", "position": [8, 0], "components": [{"type": "BoxCollider2D", "layer": "Enemy", "size": [1, 1]}]},
  {"name": "Looking"}]})";

class RestingLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.scene("S", kScene);
    world.load("S");
    auto made = std::make_unique<Looker>();
    looker = made.get();
    looker->first = find("Probe")->handle();
    looker->second = find("Second")->handle();
    world.engine->addComponent(*find("Looking"), std::move(made));
    world.frames(2);
    ASSERT_TRUE(looker->updatesPaused()) << "resting";
  }
  GameObject* find(const char* name) const { return world.find(name); }

  // Whether the looker does its work again after `change`; `wake` puts it back in its ticks first, so
  // that what is asked is the look's own answer, not whether the rest heard of the change.
  bool worksAgainAfter(const std::function<void()>& change, bool wake) {
    world.frames(2);  // resting again
    const int works = looker->works;
    change();
    if (wake) {
      looker->setEnabled(false);
      looker->setEnabled(true);
    }
    world.frames(1);
    return looker->works > works;
  }

  TestWorld world{[](ComponentRegistry& r) {
    registerPlatformComponents(r);
    r.add<Looker>("Looker");
  }};
  Looker* looker = nullptr;
};

struct Change {
  std::string what;
  std::function<void()> make;
  bool looksAgain;
};

TEST_F(RestingLookTest, HoldsUntilAnythingItNamesChanges) {
  const std::vector<Change> changes = {
      {"nothing", [] {}, false},
      // Ground and Enemy have each had one collider added, and nothing since: only the mask tells them apart.
      {"it names other layers, as often changed", [&] { looker->layers = layer("Enemy"); }, true},
      {"it names its layers again", [&] { looker->layers = layer("Ground"); }, true},
      {"an object it does not name moves", [&] { find("Stranger")->setLocalPosition({31, 0, 0}); }, false},
      {"a collider on another layer moves", [&] { find("Crate")->setLocalPosition({9, 0, 0}); }, false},
      {"a value is set to what it held", [&] { looker->radius = 0; }, false},
      {"the first object moves", [&] { find("Probe")->setLocalPosition({0, 1, 0}); }, true},
      {"the object above it moves", [&] { find("Holder")->setLocalPosition({1, 2, 0}); }, true},
      {"the second object moves", [&] { find("Second")->setLocalPosition({6, 2, 0}); }, true},
      {"another object is named", [&] { looker->second = find("Stranger")->handle(); }, true},
      {"one is named no more", [&] { looker->second = {}; }, true},
      {"a collider on its layers moves", [&] { find("Ground")->setLocalPosition({0, -1, 0}); }, true},
      {"a collider on its layers is switched off", [&] { find("Ground")->setActive(false); }, true},
      {"it names other layers", [&] { looker->layers = layer("Enemy"); }, true},
      {"it names no layers", [&] { looker->layers = {}; }, true},
      {"a float's zero turns to minus zero", [&] { looker->radius = -0.0f; }, true},
      {"a bool flips", [&] { looker->flag = true; }, true},
  };
  for (const Change& change : changes) EXPECT_EQ(worksAgainAfter(change.make, true), change.looksAgain) << change.what;
}

TEST_F(RestingLookTest, AWorkNotDoneIsDoneAgain) {
  looker->finishes = false;
  EXPECT_TRUE(worksAgainAfter([&] { find("Probe")->setLocalPosition({0, 1, 0}); }, true));
  EXPECT_TRUE(worksAgainAfter([] {}, true)) << "what the last work left is not known";
  looker->finishes = true;
  EXPECT_FALSE(worksAgainAfter([] {}, true)) << "done once, it holds";
}

// Its rest hears of changes to the objects and layers the look named, and of nothing else.
TEST_F(RestingLookTest, ItsRestWakesForWhatTheLookNamed) {
  const std::vector<Change> changes = {
      {"a collider on another layer moves", [&] { find("Crate")->setLocalPosition({10, 0, 0}); }, false},
      {"the first object moves", [&] { find("Probe")->setLocalPosition({0, 3, 0}); }, true},
      {"the second object moves", [&] { find("Second")->setLocalPosition({7, 2, 0}); }, true},
      {"a collider on its layers moves", [&] { find("Ground")->setLocalPosition({0, -2, 0}); }, true},
  };
  for (const Change& change : changes) EXPECT_EQ(worksAgainAfter(change.make, false), change.looksAgain) << change.what;
}

}  // namespace
}  // namespace platform::physics
