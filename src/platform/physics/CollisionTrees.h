#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include <box2d/box2d.h>

#include "platform/physics/Collider.h"
#include "platform/physics/WorldCollider.h"

namespace platform::physics {

// The collision world's broadphase: bare Box2D trees rather than a b2World, which buffers every proxy
// move until the next Step, which we never call, so that buffer would grow for as long as anything
// moves. One tree for each group, and one for the triggers that wait for group 0, the level's crowd
// (a pond's splash zone), so that what moves looks only among what it can pair with: a shot rolling
// through the level asks the player's few colliders and the splash zones, not all the ground and coins
// it passes. A collider's fattened box is its own whichever tree holds it.
//
// The trees count what they hold, so that a look skips the trees that hold nothing it could meet (most
// of the 33 are empty in a level), and keep each filed collider's `alone`: whether no collider it may
// pair with has a box meeting its own.
class CollisionTrees {
 public:
  static constexpr int kCount = kGroupCount + 1;
  static constexpr int kCrowdListeners = kGroupCount;  // the tree of the triggers waiting for group 0
  static_assert(kCount <= 64);

  struct Contents {
    int proxies = 0;
    std::array<int, kGroupCount> ofGroup{};    // colliders of each group in the tree
    std::array<int, kGroupCount> listeners{};  // triggers in the tree waiting for each group
    std::uint32_t groups = 0;                  // the groups with colliders in the tree
    std::uint32_t listenedTo = 0;              // the groups its triggers wait for
  };

  CollisionTrees() = default;
  CollisionTrees(const CollisionTrees&) = delete;
  CollisionTrees& operator=(const CollisionTrees&) = delete;

  // Files `c`'s box in the tree of its kind, and settles whether it and those its box meets are alone.
  void insert(WorldCollider& c);
  // Takes `c`'s box out of its tree, if it has one there.
  void remove(WorldCollider& c);
  // `c` was placed again, its box's centre having been at `from`. A small move is taken for steady
  // motion: the box in the tree reaches two units ahead along it, however fast it goes (a sinking enemy
  // is filed again as seldom as the runner), and is kept while the collider is inside it; what stands
  // still is handed to the tree every time, which shrinks a box grown too large. A teleport gets no
  // reach: it would leave a huge box. Whenever the box is filed again `alone` is settled anew.
  void moved(WorldCollider& c, b2Vec2 from);

  // Whether a trigger update could ever pair the two, whatever their layers and places.
  static bool mayPair(const WorldCollider& a, const WorldCollider& b);
  static int treeFor(const ColliderDesc& d);

  const b2AABB& fatBox(const WorldCollider& c) const { return trees_[c.tree].GetFatAABB(c.proxy); }
  const Contents& contents(int t) const { return contents_[t]; }

  // Calls `visit(t)` for every tree that holds anything, in the order of the trees.
  template <class Visit>
  void forEachOccupied(Visit&& visit) const {
    for (std::uint64_t bits = occupied_; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
  }
  // Calls `visit` for every collider in tree `t` whose fattened box meets `box`; shapes still need testing.
  template <class Visit>
  void forEachCandidateIn(int t, const b2AABB& box, Visit&& visit) const {
    Query<std::remove_reference_t<Visit>, const WorldCollider> query{trees_[t], visit};
    trees_[t].Query(&query, box);
  }
  template <class Visit>
  void forEachCandidate(const b2AABB& box, Visit&& visit) const {
    forEachOccupied([&](int t) { forEachCandidateIn(t, box, visit); });
  }

  // The closest collider on a layer of `layerMask` that the ray `input` hits, if any: equally close
  // hits go to the older collider, in whichever trees they are.
  struct RayHitFound {
    const WorldCollider* collider = nullptr;
    b2RayCastOutput out{};
  };
  RayHitFound closestRayHit(b2RayCastInput input, std::uint32_t layerMask) const;

 private:
  template <class Visit, class Found>
  struct Query {
    const b2DynamicTree& tree;
    Visit& visit;
    bool QueryCallback(int32 proxy) {
      visit(*static_cast<Found*>(tree.GetUserData(proxy)));
      return true;
    }
  };

  void countIn(int t, const ColliderDesc& d, int by);
  bool mayPairIn(int t, const WorldCollider& c) const;
  void lookAround(WorldCollider& c);

  std::array<b2DynamicTree, kCount> trees_;
  std::array<Contents, kCount> contents_;
  std::uint64_t occupied_ = 0;  // the trees that hold anything, one bit each
};

}  // namespace platform::physics
