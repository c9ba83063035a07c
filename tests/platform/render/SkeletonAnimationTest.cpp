// A skeleton whose frame ticks would only move its loop on leaves them, and is where ticking would
// have put it whenever it is looked at: across time scale changes (also one made part-way through a
// round, before or after it), other frame lengths, queued animations and being switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Registry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/animation/AnimationState.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/SkeletonAnimation.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using testing_support::TestWorld;

// Sets the game's time scale in its frame tick when the frame comes.
class ScaleSetter : public Component {
 public:
  static void declare(ComponentDecl<ScaleSetter>&) {}
  int atFrame = -1;
  float scale = 1;

 protected:
  void update() override {
    if (engine().clock().frameCount() == atFrame) engine().clock().setTimeScale(scale);
  }
};

class SkeletonCoastingTest : public testing::Test {
 protected:
  SkeletonCoastingTest() {
    std::filesystem::copy(std::filesystem::path(LEAPWAY_CONTENT_DIR) / "skeletons", world.dir.path() / "skeletons");
    world.scene("S", R"({"format": 1, "objects": [
      {"name": "Before", "components": [{"type": "SkeletonAnimation", "skeleton": "walker", "animationName": "001_flying"}]},
      {"name": "Setter", "components": [{"type": "ScaleSetter"}]},
      {"name": "After", "components": [{"type": "SkeletonAnimation", "skeleton": "walker", "animationName": "001_flying"}]}]})");
    world.load("S");
    for (const char* name : {"Before", "After"}) {
      skeletons.push_back(world.find(name)->getComponent<SkeletonAnimation>());
      references.push_back(std::make_unique<animation::AnimationState>(skeletons.back()->skeleton));
      references.back()->setAnimation(0, "001_flying", true);
    }
    setter = world.find("Setter")->getComponent<ScaleSetter>();
  }

  // Frames of the world, and the same updates given to the reference states by hand; `switchedOff`
  // skeletons get none.
  void frames(int n, double delta = 1.0 / 60.0, std::vector<bool> switchedOff = {false, false}) {
    for (int i = 0; i < n; ++i) {
      const float before = world.engine->clock().timeScale();
      const bool changes = world.engine->clock().frameCount() + 1 == setter->atFrame;
      world.frames(1, delta);
      for (std::size_t k = 0; k < references.size(); ++k) {
        // "Before" ticks ahead of the setter: the round that changes the scale still runs on the old one.
        const float scale = changes && k == 0 ? before : world.engine->clock().timeScale();
        if (!switchedOff[k]) references[k]->update(static_cast<float>(delta * scale));
      }
    }
  }
  void expectSamePoses(const char* when) {
    for (std::size_t k = 0; k < skeletons.size(); ++k) {
      const animation::Pose& shown = skeletons[k]->pose();
      const animation::Pose expected = references[k]->pose();
      ASSERT_EQ(shown.bones.size(), expected.bones.size());
      for (std::size_t b = 0; b < shown.bones.size(); ++b) {
        EXPECT_EQ(shown.bones[b].a, expected.bones[b].a) << when << ", skeleton " << k << ", bone " << b;
        EXPECT_EQ(shown.bones[b].x, expected.bones[b].x) << when << ", skeleton " << k << ", bone " << b;
        EXPECT_EQ(shown.bones[b].y, expected.bones[b].y) << when << ", skeleton " << k << ", bone " << b;
      }
    }
  }

  TestWorld world{[](ComponentRegistry& r) {
    app::registerAllComponents(r);
    r.add<ScaleSetter>("ScaleSetter");
  }};
  std::vector<SkeletonAnimation*> skeletons;
  std::vector<std::unique_ptr<animation::AnimationState>> references;
  ScaleSetter* setter = nullptr;
};

TEST_F(SkeletonCoastingTest, ACoastingSkeletonIsWhereTickingWouldHavePutIt) {
  frames(1);  // the first frame's round starts the step; coasting needs it to hold a round
  frames(200);
  EXPECT_TRUE(skeletons[0]->updatesPaused() && skeletons[1]->updatesPaused()) << "an idle loop coasts";
  expectSamePoses("after coasting");

  setter->atFrame = world.engine->clock().frameCount() + 5;
  setter->scale = 0.5f;
  frames(40);
  expectSamePoses("after a scale change part-way through a round");
  world.engine->clock().setTimeScale(0);  // the pause menu's, between frames
  frames(30);
  world.engine->clock().setTimeScale(1);
  frames(30, 1.0 / 30);
  frames(45);
  expectSamePoses("after a pause and longer frames");

  for (SkeletonAnimation* s : skeletons) {
    s->SetAnimation(0, "002_attacked", false);
    s->AddAnimation(0, "003_dizzy", true, 0);
  }
  for (auto& r : references) {
    r->setAnimation(0, "002_attacked", false);
    r->addAnimation(0, "003_dizzy", true, 0);
  }
  frames(3);
  EXPECT_FALSE(skeletons[0]->updatesPaused()) << "a queued animation is waited for in the ticks";
  frames(100);
  EXPECT_TRUE(skeletons[0]->updatesPaused()) << "the dizzy loop coasts again";
  expectSamePoses("after a queued animation");

  GameObject& after = skeletons[1]->gameObject();
  after.setActive(false);
  frames(25, 1.0 / 60, {false, true});
  after.setActive(true);
  frames(70);
  expectSamePoses("after one was switched off a while");
  for (std::size_t k = 0; k < skeletons.size(); ++k)
    EXPECT_EQ(skeletons[k]->current()->trackTime(), references[k]->current(0)->trackTime()) << k;
}

// A ghost's silhouette: only the parts named are drawn, the rest of the pose stays as it is, and a
// name the skeleton lacks is said.
TEST(SkeletonShownParts, OnlyTheNamedPartsAreDrawnAndAnUnknownNameIsSaid) {
  std::vector<std::string> errors;  // outlives the world, whose log writes to it
  TestWorld world{[](ComponentRegistry& r) { app::registerAllComponents(r); }};
  std::filesystem::copy(std::filesystem::path(LEAPWAY_CONTENT_DIR) / "skeletons", world.dir.path() / "skeletons");
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Whole", "components": [{"type": "SkeletonAnimation", "skeleton": "player", "animationName": "002_run"}]},
    {"name": "Outline", "components": [{"type": "SkeletonAnimation", "skeleton": "player", "animationName": "002_run",
      "shownParts": ["hoodie_line", "head_line", "no_such_part"]}]}]})");
  world.engine->log().addSink([&errors](const LogLine& line) {
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  });
  world.load("S");
  world.frames(5);
  const auto& whole = world.find("Whole")->getComponent<SkeletonAnimation>()->pose();
  const auto& outline = world.find("Outline")->getComponent<SkeletonAnimation>()->pose();
  const auto& skeleton = *world.find("Outline")->getComponent<SkeletonAnimation>()->skeleton;
  ASSERT_EQ(outline.parts.size(), skeleton.parts.size());
  std::vector<std::string> drawn;
  for (std::size_t i = 0; i < outline.parts.size(); ++i) {
    if (outline.parts[i].visible) drawn.push_back(skeleton.parts[i].name);
    EXPECT_TRUE(whole.parts[i].visible || !outline.parts[i].visible) << skeleton.parts[i].name;
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"hoodie_line", "head_line"}));
  for (std::size_t b = 0; b < outline.bones.size(); ++b) EXPECT_EQ(outline.bones[b].a, whole.bones[b].a) << "bone " << b;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no part \"no_such_part\""), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace platform
