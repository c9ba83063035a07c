#include "platform/physics/CollisionTrees.h"

namespace platform::physics {

namespace {

// Moves up to this long (units) count as steady motion for the broadphase tree.
constexpr float kSteadyMove = 0.5f;
// How far ahead of a steady mover its box in the tree reaches, in units, whatever its speed.
constexpr float kReachAhead = 2.0f;

// What Box2D is told of a move for a box that reaches `kReachAhead` along it (it stretches a box by
// four times the move it is told). A mere rounding gets no stretch.
b2Vec2 aheadBy(b2Vec2 displacement) {
  const float length = displacement.Length();
  return length > 1e-6f ? (kReachAhead / (4 * length)) * displacement : b2Vec2_zero;
}

bool inGroups(int group, std::uint32_t groups) { return (groups >> group) & 1u; }
bool onLayerIn(int layer, std::uint32_t mask) { return (mask >> layer) & 1u; }

// Keeps a tree's counts as a collider joins (+1) or leaves (-1) it.
void count(CollisionTrees::Contents& in, const ColliderDesc& d, int by) {
  const auto tally = [by](int& n, std::uint32_t& present, int bit) {
    n += by;
    if (n > 0)
      present |= 1u << bit;
    else
      present &= ~(1u << bit);
  };
  in.proxies += by;
  tally(in.ofGroup[d.group], in.groups, d.group);
  if (!d.isTrigger) return;
  for (int g = 0; g < kGroupCount; ++g)
    if (inGroups(g, d.listensTo)) tally(in.listeners[g], in.listenedTo, g);
}

// The closest hit over the trees asked in turn; see closestRayHit.
struct ClosestRayHit {
  const b2DynamicTree* tree;
  std::uint32_t layerMask;
  CollisionTrees::RayHitFound found;

  float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
    const auto& candidate = *static_cast<const WorldCollider*>(tree->GetUserData(proxy));
    b2RayCastOutput out;
    if (!onLayerIn(candidate.desc.layer, layerMask) || !candidate.b2shape().RayCast(&out, input, candidate.xf, 0))
      return input.maxFraction;
    const bool closer = found.collider == nullptr || out.fraction < found.out.fraction ||
                        (out.fraction == found.out.fraction && candidate.id < found.collider->id);
    if (closer) found = {&candidate, out};
    // Returning 0 would end the search before an older collider at the same spot is seen.
    return found.out.fraction > 0 ? found.out.fraction : input.maxFraction;
  }
};

}  // namespace

int CollisionTrees::treeFor(const ColliderDesc& d) {
  return d.isTrigger && inGroups(0, d.listensTo) ? kCrowdListeners : d.group;
}

bool CollisionTrees::mayPair(const WorldCollider& a, const WorldCollider& b) {
  return (a.desc.isTrigger && inGroups(b.desc.group, a.desc.listensTo)) ||
         (b.desc.isTrigger && inGroups(a.desc.group, b.desc.listensTo));
}

void CollisionTrees::insert(WorldCollider& c) {
  c.tree = treeFor(c.desc);
  c.proxy = trees_[c.tree].CreateProxy(c.aabb, &c);
  countIn(c.tree, c.desc, +1);
  lookAround(c);
}

void CollisionTrees::remove(WorldCollider& c) {
  if (c.proxy == b2_nullNode) return;
  trees_[c.tree].DestroyProxy(c.proxy);
  countIn(c.tree, c.desc, -1);
  c.proxy = b2_nullNode;
}

void CollisionTrees::moved(WorldCollider& c, b2Vec2 from) {
  if (c.proxy == b2_nullNode) return;
  b2Vec2 displacement = c.aabb.GetCenter() - from;
  if (displacement.LengthSquared() > kSteadyMove * kSteadyMove) displacement = b2Vec2_zero;
  // A steady mover keeps its box while it is inside: the tree would also place again a box it finds
  // too large for where the collider now is, which suits what slowed down or stopped (and a still one
  // is still handed over), not a shot rolling on.
  b2DynamicTree& tree = trees_[c.tree];
  const bool carriedOn = displacement.x != 0 || displacement.y != 0;
  if ((!carriedOn || !tree.GetFatAABB(c.proxy).Contains(c.aabb)) && tree.MoveProxy(c.proxy, c.aabb, aheadBy(displacement)))
    lookAround(c);
}

CollisionTrees::RayHitFound CollisionTrees::closestRayHit(b2RayCastInput input, std::uint32_t layerMask) const {
  // Tree by tree, each cut short at the closest hit so far: a hit as close in a later tree is still
  // seen, so the older collider wins as it would in one tree.
  ClosestRayHit closest{nullptr, layerMask, {}};
  forEachOccupied([&](int t) {
    closest.tree = &trees_[t];
    if (closest.found.collider && closest.found.out.fraction > 0) input.maxFraction = closest.found.out.fraction;
    trees_[t].RayCast(&closest, input);
  });
  return closest.found;
}

void CollisionTrees::countIn(int t, const ColliderDesc& d, int by) {
  count(contents_[t], d, by);
  if (contents_[t].proxies > 0)
    occupied_ |= std::uint64_t{1} << t;
  else
    occupied_ &= ~(std::uint64_t{1} << t);
}

bool CollisionTrees::mayPairIn(int t, const WorldCollider& c) const {
  return (c.desc.isTrigger && (contents_[t].groups & c.desc.listensTo)) || inGroups(c.desc.group, contents_[t].listenedTo);
}

// Asked whenever a collider's box in the tree is made or changes, the only way two such boxes come to
// meet: it is alone when it meets the box of none it may pair with, and those it meets are not alone
// any more. Boxes that part leave both as they were until one of them is filed again.
void CollisionTrees::lookAround(WorldCollider& c) {
  c.alone = true;
  const b2AABB& box = fatBox(c);
  forEachOccupied([&](int t) {
    if (!mayPairIn(t, c)) return;
    auto meet = [&](WorldCollider& other) {
      if (&other == &c || !mayPair(c, other)) return;
      c.alone = false;
      other.alone = false;
    };
    Query<decltype(meet), WorldCollider> query{trees_[t], meet};
    trees_[t].Query(&query, box);
  });
}

}  // namespace platform::physics
