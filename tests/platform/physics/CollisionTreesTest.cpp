// The collision world's trees: one per group and one for the crowd's listeners, each counting what
// it holds, so that a look visits only the trees that hold something; every box meeting a query is
// visited; and a collider is never taken to be alone while a box it may pair with meets its own.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/CollisionTrees.h"

namespace platform::physics {
namespace {

// Colliders as the world keeps them: their nodes never move while the trees point at them.
struct Colliders {
  WorldCollider& make(int group, bool trigger, std::uint32_t listensTo, Vec2 at, float size = 1) {
    WorldCollider& c = all.emplace_back();
    c.id = static_cast<ColliderId>(all.size());
    c.desc = {BoxShape{{size, size}, {}}, 0, trigger, 0, group, trigger ? listensTo : 0};
    c.place({at, 0, {1, 1}});
    return c;
  }
  std::deque<WorldCollider> all;
};

std::vector<int> occupied(const CollisionTrees& trees) {
  std::vector<int> out;
  trees.forEachOccupied([&](int t) { out.push_back(t); });
  return out;
}

TEST(CollisionTreesTest, EachTreeCountsWhatItHoldsAndOnlyThoseHoldingSomethingAreVisited) {
  CollisionTrees trees;
  Colliders c;
  WorldCollider& ground = c.make(0, false, 0, {0, 0});
  WorldCollider& runner = c.make(3, false, 0, {1, 0});
  WorldCollider& coin = c.make(5, true, 1u << 3, {2, 0});            // waits for the runner only
  WorldCollider& splash = c.make(5, true, (1u << 0) | (1u << 3), {3, 0});  // waits for the crowd too
  for (WorldCollider* w : {&ground, &runner, &coin, &splash}) trees.insert(*w);
  EXPECT_EQ(ground.tree, 0);
  EXPECT_EQ(runner.tree, 3);
  EXPECT_EQ(coin.tree, 5);
  EXPECT_EQ(splash.tree, CollisionTrees::kCrowdListeners);
  EXPECT_EQ(occupied(trees), (std::vector<int>{0, 3, 5, CollisionTrees::kCrowdListeners}));

  const CollisionTrees::Contents& crowd = trees.contents(CollisionTrees::kCrowdListeners);
  EXPECT_EQ(crowd.proxies, 1);
  EXPECT_EQ(crowd.groups, 1u << 5);
  EXPECT_EQ(crowd.listenedTo, (1u << 0) | (1u << 3));
  EXPECT_EQ(crowd.listeners[3], 1);
  EXPECT_EQ(trees.contents(5).listenedTo, 1u << 3);
  EXPECT_EQ(trees.contents(3).groups, 1u << 3);
  EXPECT_EQ(trees.contents(3).listenedTo, 0u);

  trees.remove(coin);
  EXPECT_EQ(occupied(trees), (std::vector<int>{0, 3, CollisionTrees::kCrowdListeners}));
  EXPECT_EQ(trees.contents(5).proxies, 0);
  EXPECT_EQ(trees.contents(5).listenedTo, 0u);
  trees.remove(coin);  // twice: nothing more
  trees.remove(splash);
  EXPECT_EQ(trees.contents(CollisionTrees::kCrowdListeners).listeners[3], 0);
  EXPECT_EQ(occupied(trees), (std::vector<int>{0, 3}));
}

TEST(CollisionTreesTest, ASteadyMoverKeepsItsBoxReachingAheadAndATeleportIsFiledWhereItLands) {
  CollisionTrees trees;
  Colliders c;
  WorldCollider& shot = c.make(1, false, 0, {0, 0});
  trees.insert(shot);
  const auto move = [&](Vec2 to) {
    const b2Vec2 from = shot.aabb.GetCenter();
    shot.place({to, 0, {1, 1}});
    trees.moved(shot, from);
  };
  move({0.3f, 0});  // out of the box it was filed with
  const b2AABB reaching = trees.fatBox(shot);
  EXPECT_GE(reaching.upperBound.x, shot.aabb.upperBound.x + 2) << "two units ahead";
  for (float x = 0.4f; x < 2; x += 0.1f) move({x, 0});
  EXPECT_EQ(trees.fatBox(shot).upperBound.x, reaching.upperBound.x) << "kept while the shot is inside it";
  move({40, 0});
  EXPECT_TRUE(trees.fatBox(shot).Contains(shot.aabb));
  EXPECT_LT(trees.fatBox(shot).upperBound.x - shot.aabb.upperBound.x, 1.0f) << "no reach for a teleport";
}

TEST(CollisionTreesTest, EquallyCloseRayHitsInTwoTreesGoToTheOlderCollider) {
  CollisionTrees trees;
  Colliders c;
  WorldCollider& older = c.make(7, false, 0, {5, 0});
  WorldCollider& newer = c.make(2, false, 0, {5, 0});
  trees.insert(older);
  trees.insert(newer);
  b2RayCastInput ray{{0, 0}, {10, 0}, 1};
  EXPECT_EQ(trees.closestRayHit(ray, ~0u).collider, &older);
  EXPECT_EQ(trees.closestRayHit(ray, 0).collider, nullptr);
}

// Random colliders of a few groups filed, moved (mostly in small steps) and taken out: every query
// visits each collider whose box meets it, and one whose box meets the box of one it may pair with is
// never taken to be alone.
TEST(CollisionTreesTest, QueriesFindEveryMeetingBoxAndNoneIsAloneInCompany) {
  std::mt19937 random(9);
  const auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const std::uint32_t listenings[] = {~0u, 1u << 1, (1u << 1) | (1u << 2), 1u << 0};
  CollisionTrees trees;
  Colliders c;
  for (int i = 0; i < 80; ++i) {
    const bool trigger = pick(3) == 0;
    trees.insert(c.make(pick(3), trigger, listenings[pick(4)], {uniform(0, 60), uniform(0, 6)}, uniform(0.2f, 2)));
  }
  for (int step = 0; step < 600; ++step) {
    WorldCollider& w = c.all[static_cast<std::size_t>(pick(static_cast<int>(c.all.size())))];
    if (pick(15) == 0) {
      if (w.proxy == b2_nullNode) {
        trees.insert(w);
      } else {
        trees.remove(w);
      }
    } else if (w.proxy != b2_nullNode) {
      const b2Vec2 from = w.aabb.GetCenter();
      const Vec2 to = pick(10) == 0 ? Vec2{uniform(0, 60), uniform(0, 6)}
                                    : Vec2{w.placement.position.x + uniform(-0.3f, 0.3f), w.placement.position.y};
      w.place({to, 0, {1, 1}});
      trees.moved(w, from);
    }
    b2AABB query;
    query.lowerBound = {uniform(0, 60), uniform(0, 6)};
    query.upperBound = query.lowerBound + b2Vec2(uniform(0, 5), uniform(0, 3));
    std::set<const WorldCollider*> visited;
    trees.forEachCandidate(query, [&](const WorldCollider& found) { visited.insert(&found); });
    for (const WorldCollider& a : c.all) {
      if (a.proxy == b2_nullNode) continue;
      if (b2TestOverlap(a.aabb, query)) {
        ASSERT_TRUE(visited.contains(&a)) << "step " << step << ", collider " << a.id;
      }
      for (const WorldCollider& b : c.all) {
        if (&a == &b || b.proxy == b2_nullNode || !CollisionTrees::mayPair(a, b)) continue;
        if (b2TestOverlap(trees.fatBox(a), trees.fatBox(b))) {
          ASSERT_FALSE(a.alone) << "step " << step << ": " << a.id << " meets " << b.id;
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform::physics
