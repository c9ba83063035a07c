// A transform driver worked out on demand leaves every reader seeing what a frame tick every frame
// would have shown: before and after its place in the round, after outside writes, switched off and
// on again, at time scale 0. The same scene with a collider under the driven object (driven every
// frame) is the yardstick. And the move clock, which such a driver ticks too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/TransformDriver.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

std::vector<std::string> seen;

// Its object's scale follows the game time.
class Grow : public TransformDriver {
 public:
  static void declare(ComponentDecl<Grow>&) {}
  bool onDemand() const { return updatesPaused(); }

 protected:
  void drive(double time) override {
    const float s = 1 + static_cast<float>(time);
    gameObject().setLocalScale({s, s, 1});
  }
};

// Notes the scale of `target` and of its child in each frame tick and late tick; writes 5 into it in
// the frame tick of the frame `writeInFrame`.
class Reader : public Component {
 public:
  Handle<GameObject> target;
  int writeInFrame = -1;
  static void declare(ComponentDecl<Reader>& d) {
    d.field("target", &Reader::target);
    d.field("writeInFrame", &Reader::writeInFrame);
  }

 protected:
  void update() override {
    ++frame_;
    note("update");
    if (frame_ == writeInFrame) target->setLocalScale({5, 5, 1});
  }
  void lateUpdate() override { note("late"); }

 private:
  void note(const char* when) {
    GameObject& child = *target->children().front();
    seen.push_back(gameObject().name() + " " + when + " " + std::to_string(frame_) + ": " +
                   std::to_string(target->localScale().x) + " " + std::to_string(child.position().x));
  }
  int frame_ = 0;
};

void registerTypes(ComponentRegistry& r) {
  registerPlatformComponents(r);
  r.add<Grow>("Grow");
  r.add<Reader>("Reader");
}

// The reads and writes of a run, with the driven object's child solid (a collider) or not.
std::vector<std::string> run(bool solid, bool* onDemand) {
  seen.clear();
  TestWorld world(registerTypes);
  const std::string child =
      solid ? R"({"name": "Tip", "position": [1, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true}]})"
            : R"({"name": "Tip", "position": [1, 0]})";
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Before", "components": [{"type": "Reader", "target": "Driven", "writeInFrame": 3}]},
    {"name": "Driven", "components": [{"type": "Grow"}], "children": [)" + child + R"(]},
    {"name": "After", "components": [{"type": "Reader", "target": "Driven", "writeInFrame": 6}]}]})");
  world.load("S");
  GameObject& driven = *world.find("Driven");
  *onDemand = false;
  for (int frame = 1; frame <= 12; ++frame) {
    if (frame == 8) driven.setActive(false);
    if (frame == 10) driven.setActive(true);
    world.engine->clock().setTimeScale(frame == 5 ? 0 : 1);
    world.frames(1);
    *onDemand = *onDemand || driven.getComponent<Grow>()->onDemand();
    seen.push_back("between frames: " + std::to_string(driven.lossyScale().x));
  }
  return seen;
}

TEST(TransformDriver, ReadersSeeWhatAFrameTickEveryFrameWouldHaveLeft) {
  bool onDemand = false, everyFrame = true;
  const auto eager = run(true, &everyFrame);
  const auto lazy = run(false, &onDemand);
  EXPECT_FALSE(everyFrame) << "with a collider below it the object is driven every frame";
  EXPECT_TRUE(onDemand) << "without one it is driven on demand";
  EXPECT_EQ(lazy, eager);
  ASSERT_GT(lazy.size(), 10u);
}

}  // namespace

// What was worked out from an object's place holds while the move clock says it is unmoved: every way
// its world place can change, its own or through a parent, counts as a move; writing the same value
// does not. A driver worked out on demand counts once what it had due is asked for.
TEST(MoveClock, AnObjectIsUnmovedUntilItOrAParentMoves) {
  TestWorld world(registerTypes);
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Parent", "children": [{"name": "Child", "position": [1, 0]}]},
    {"name": "Other"},
    {"name": "Driven", "components": [{"type": "Grow"}], "children": [{"name": "Tip"}]}]})");
  world.load("S");
  GameObject& parent = *world.find("Parent");
  GameObject& child = *parent.children().front();
  GameObject& other = *world.find("Other");
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"the child's own position", [&] { child.setLocalPosition({2, 0, 0}); }},
      {"the parent's position", [&] { parent.setPosition({0, 3, 0}); }},
      {"the parent's scale", [&] { parent.setLocalScale({2, 2, 1}); }},
      {"the parent's rotation", [&] { parent.rotate({0, 0, 30}); }},
      {"a zero turned into -0", [&] { child.setLocalPosition({child.localPosition().x, -0.0f, 0}); }},
      {"a new parent", [&] { child.setParent(&other); }},
  };
  for (const auto& [what, move] : moves) {
    const std::uint64_t tick = GameObject::moveClock();
    child.setLocalPosition(child.localPosition());
    parent.setLocalScale(parent.localScale());
    EXPECT_TRUE(child.unmovedSince(tick)) << "the same values written again, before " << what;
    move();
    EXPECT_FALSE(child.unmovedSince(tick)) << what;
    EXPECT_TRUE(child.unmovedSince(GameObject::moveClock())) << what;
  }

  GameObject& tip = *world.find("Driven")->children().front();
  world.frames(1);
  const std::uint64_t tick = GameObject::moveClock();
  world.frames(1);  // the driver's scale is due, not yet put there
  EXPECT_FALSE(tip.unmovedSince(tick));
}
