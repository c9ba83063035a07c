// A scene object's world place, size and turn.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/GameObject.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using testing_support::TestWorld;

struct StillSource : GameObject::TransformSource {
  void settleTransform() override {}
  void collidersBelow() override {}
};

// Collision places every moved collider from the three values worked out in one walk: they must be
// those of the three functions to the bit, however the objects above are placed, turned and scaled.
TEST(GameObjectPlacement, InOneWalkIsToTheBitWhatTheThreeAskedApartGive) {
  TestWorld world;
  std::vector<GameObject*> chain;
  for (int i = 0; i < 20; ++i) chain.push_back(&world.engine->createObject("O", chain.empty() ? nullptr : chain.back()));
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-50, 50), size(-3, 3), turn(-400, 400);
  const auto pick = [&](std::uniform_real_distribution<float>& d) {
    const int kind = static_cast<int>(random() % 8);
    return kind == 0 ? 0.0f : kind == 1 ? -0.0f : d(random);  // zeros of both signs, often
  };
  StillSource source;
  for (int round = 0; round < 300; ++round) {
    for (GameObject* o : chain) {
      o->setLocalPosition({pick(place), pick(place), pick(place)});
      o->setLocalScale({pick(size), pick(size), 1});
      o->setLocalRotation({0, 0, pick(turn)});
    }
    // Short chains and the full one (past the walk's room), once with a source on the way.
    for (std::size_t depth : {std::size_t{0}, std::size_t{1}, std::size_t{4}, chain.size() - 1}) {
      if (round == 299 && depth == 4) chain[2]->setTransformSource(&source);
      const GameObject& o = *chain[depth];
      const GameObject::WorldPlacement w = o.worldPlacement();
      ASSERT_TRUE(sameBits(w.position, o.position())) << "round " << round << ", depth " << depth;
      ASSERT_TRUE(sameBits(w.scale, o.lossyScale())) << "round " << round << ", depth " << depth;
      ASSERT_TRUE(sameBits(w.rotationZ, o.worldRotationZ())) << "round " << round << ", depth " << depth;
    }
  }
  chain[2]->setTransformSource(nullptr);
}

}  // namespace
}  // namespace platform
