#include "platform/physics/CollisionWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <variant>

#include <box2d/box2d.h>
#include <fmt/core.h>

#include "platform/physics/ShapeBox.h"

namespace platform::physics {

namespace {

// A scale of 0 (a flip animation passing edge-on) leaves a sliver rather than a shape Box2D cannot test.
constexpr float kMinExtent = b2_linearSlop;
// Moves up to this long (units) count as steady motion for the broadphase tree.
constexpr float kSteadyMove = 0.5f;
// How far ahead of a steady mover its box in the tree reaches, in units, whatever its speed: a slow
// sinker is placed again as seldom as the runner.
constexpr float kReachAhead = 2.0f;

// What Box2D is told of a move for a box that reaches `kReachAhead` along it (it stretches a box by
// four times the move it is told). A mere rounding gets no stretch.
b2Vec2 aheadBy(b2Vec2 displacement) {
  const float length = displacement.Length();
  return length > 1e-6f ? (kReachAhead / (4 * length)) * displacement : b2Vec2_zero;
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

struct Placement {
  Vec2 position;
  float rotationDegrees = 0;
  Vec2 scale{1, 1};
  bool operator==(const Placement&) const = default;
};

bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

void requireValidLayer(int layer, const char* what) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::invalid_argument(fmt::format("{} must be between 0 and {}; found {}", what, kLayerCount - 1, layer));
}

void requireFinite(Vec2 v, const char* what) {
  if (!isFinite(v)) throw std::invalid_argument(fmt::format("{} must be finite; found ({}, {})", what, v.x, v.y));
}

void requireValidGroups(const ColliderDesc& desc) {
  if (desc.group < 0 || desc.group >= kGroupCount)
    throw std::invalid_argument(fmt::format("collider group must be between 0 and {}; found {}", kGroupCount - 1,
                                            desc.group));
}

void requireValidShape(const ColliderDesc& desc) {
  std::visit(Overloaded{
                 [](const BoxShape& box) {
                   if (!isFinite(box.size) || box.size.x <= 0 || box.size.y <= 0)
                     throw std::invalid_argument(fmt::format(
                         "box collider size must be positive and finite; found {} x {}", box.size.x, box.size.y));
                   requireFinite(box.offset, "box collider offset");
                 },
                 [](const CircleShape& circle) {
                   if (!std::isfinite(circle.radius) || circle.radius <= 0)
                     throw std::invalid_argument(
                         fmt::format("circle collider radius must be positive and finite; found {}", circle.radius));
                   requireFinite(circle.offset, "circle collider offset");
                 },
             },
             desc.shape);
  requireValidLayer(desc.layer, "collider layer");
  requireValidGroups(desc);
}

void requireValidPlacement(const Placement& p) {
  if (isFinite(p.position) && std::isfinite(p.rotationDegrees) && isFinite(p.scale)) return;  // every move asks
  requireFinite(p.position, "collider position");
  if (!std::isfinite(p.rotationDegrees))
    throw std::invalid_argument(fmt::format("collider rotation must be finite; found {} degrees", p.rotationDegrees));
  requireFinite(p.scale, "collider scale");
}

// Keeps an extent usable after scaling, rejecting sizes that overflowed.
float scaledExtent(float extent, float scale) {
  const float scaled = std::abs(extent * scale);
  if (!std::isfinite(scaled))
    throw std::invalid_argument(fmt::format("collider is too large once scaled: {} times {}", extent, scale));
  return std::max(scaled, kMinExtent);
}

bool onLayerIn(int layer, std::uint32_t mask) { return (mask >> layer) & 1u; }
bool inGroups(int group, std::uint32_t groups) { return (groups >> group) & 1u; }

}  // namespace

struct CollisionWorld::Impl {
  struct Collider {
    ColliderId id = 0;
    ColliderDesc desc;
    Placement placement;
    std::variant<b2PolygonShape, b2CircleShape> shape;
    b2Transform xf;
    b2AABB aabb;
    ShapeBox box;  // `shape`'s box wherever it goes at `placement`'s rotation
    int32 proxy = b2_nullNode;
    int tree = 0;  // which of the world's trees holds the proxy
    bool enabled = true;
    bool moved = false;  // added, moved or enabled since the last trigger update
    bool shaped = false;  // `shape` is made for `placement.scale`
    // No collider it could pair with has a box in the trees meeting its own (see `lookAround`), so
    // its trigger check would find nothing: a shot or a sinking enemy far from everything.
    bool alone = false;
    int pairs = 0;  // in how many pairs of the last trigger update it is

    const b2Shape* b2shape() const {
      return std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
    }
    bool overlaps(const b2Shape& other, const b2Transform& otherXf) const {
      return b2TestOverlap(b2shape(), 0, &other, 0, xf, otherXf);
    }
  };

  // Calls `visit` for every collider in the tree whose fattened box meets `box`; shapes still need testing.
  template <class Visit, class Found = const Collider>
  struct TreeQuery {
    const b2DynamicTree& tree;
    Visit& visit;
    bool QueryCallback(int32 proxy) {
      visit(*static_cast<Found*>(tree.GetUserData(proxy)));
      return true;
    }
  };

  struct ClosestRayHit {
    const b2DynamicTree* tree;
    std::uint32_t layerMask;
    const Collider* collider = nullptr;
    b2RayCastOutput best{};

    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
      const auto& candidate = *static_cast<const Collider*>(tree->GetUserData(proxy));
      b2RayCastOutput out;
      if (!onLayerIn(candidate.desc.layer, layerMask) ||
          !candidate.b2shape()->RayCast(&out, input, candidate.xf, 0))
        return input.maxFraction;
      const bool closer = collider == nullptr || out.fraction < best.fraction ||
                          (out.fraction == best.fraction && candidate.id < collider->id);
      if (closer) {
        collider = &candidate;
        best = out;
      }
      // Returning 0 would end the search before an older collider at the same spot is seen.
      return best.fraction > 0 ? best.fraction : input.maxFraction;
    }
  };

  // Bare broadphase trees rather than a b2World: the world buffers every proxy move until the next
  // Step, which we never call, so that buffer would grow for as long as anything moves.
  // One tree for each group, and one for the triggers that wait for group 0, the level's crowd (a
  // pond's splash zone), so that what moves looks only among what it can pair with: a shot rolling
  // through the level asks the player's few colliders and the splash zones, not all the ground and
  // coins it passes. A collider's fattened box is its own whichever tree holds it.
  static constexpr int kCrowdListeners = kGroupCount;
  static constexpr int kTreeCount = kGroupCount + 1;
  std::array<b2DynamicTree, kTreeCount> trees;
  struct TreeContents {
    int proxies = 0;
    std::array<int, kGroupCount> ofGroup{};    // colliders of each group in the tree
    std::array<int, kGroupCount> listeners{};  // triggers in the tree waiting for each group
    std::uint32_t groups = 0;                  // the groups with colliders in the tree
    std::uint32_t listenedTo = 0;              // the groups its triggers wait for
  };
  std::array<TreeContents, kTreeCount> contents;
  // The trees that hold anything, one bit each: most of the 33 are empty in a level, and every query
  // and every moved collider's trigger check would otherwise look at each of them.
  std::uint64_t occupied = 0;
  static_assert(kTreeCount <= 64);
  // Calls `visit(t)` for every tree that holds anything, in the order of the trees.
  template <class Visit>
  void forEachOccupiedTree(Visit&& visit) const {
    for (std::uint64_t bits = occupied; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
  }
  // Keeps tree `t`'s counts and the occupied bits as a collider joins (+1) or leaves (-1) it.
  void countIn(int t, const ColliderDesc& d, int by) {
    count(contents[t], d, by);
    if (contents[t].proxies > 0)
      occupied |= std::uint64_t{1} << t;
    else
      occupied &= ~(std::uint64_t{1} << t);
  }
  std::unordered_map<ColliderId, Collider> colliders;  // nodes never move, so the tree may point at them
  std::array<std::uint32_t, kLayerCount> interactions;
  // The pairs at the last update, sorted both ways: as (trigger, other) and as (other, trigger), so
  // the pairs of a collider are found without looking at the level's others.
  using Pair = std::pair<ColliderId, ColliderId>;
  std::vector<Pair> touching, touchedBy;
  std::vector<ColliderId> moved;  // colliders whose pairs need asking again
  bool interactionsChanged = false;
  ColliderId nextId = 1;
  // Kept from step to step, so a trigger update allocates nothing once the level has settled.
  std::vector<std::pair<ColliderId, ColliderId>> before, found;
  std::vector<TriggerEntered> began;

  Impl() {
    interactions.fill(~0u);
    // Room for a busy step from the start: a steady frame allocates nothing.
    moved.reserve(64);
    before.reserve(64);
    found.reserve(64);
    began.reserve(16);
  }

  Collider& find(ColliderId id) {
    return const_cast<Collider&>(std::as_const(*this).find(id));
  }
  const Collider& find(ColliderId id) const {
    const auto it = colliders.find(id);
    if (it == colliders.end())
      throw std::out_of_range(fmt::format("no collider has id {} (never added or already removed)", id));
    return it->second;
  }

  template <class Visit>
  void forEachCandidateIn(int t, const b2AABB& box, Visit&& visit) const {
    TreeQuery<std::remove_reference_t<Visit>> query{trees[t], visit};
    trees[t].Query(&query, box);
  }
  template <class Visit>
  void forEachCandidate(const b2AABB& box, Visit&& visit) const {
    forEachOccupiedTree([&](int t) { forEachCandidateIn(t, box, visit); });
  }
  const b2AABB& fatBox(const Collider& c) const { return trees[c.tree].GetFatAABB(c.proxy); }

  static void place(Collider& c, const Placement& p) {
    // The shape depends on the scale only, its turned corners on the rotation too: a collider carried
    // along (a shot, a sinking enemy) keeps both, and only its position is new.
    const bool reshaped = !c.shaped || !(p.scale == c.placement.scale);
    if (reshaped) makeShape(c, p.scale);
    // To the bit: a turn of -0 degrees is set up as such.
    const bool turned = reshaped || !sameBits(p.rotationDegrees, c.placement.rotationDegrees);
    c.placement = p;
    if (turned) {
      c.xf.Set(toB2(p.position), p.rotationDegrees * kDegToRad);
      c.box = ShapeBox(*c.b2shape(), c.xf.q);
    } else {
      c.xf.p = toB2(p.position);
    }
    c.aabb = c.box.at(c.xf.p);
  }
  static void makeShape(Collider& c, Vec2 s) {
    std::visit(Overloaded{
                   [&](const BoxShape& box) {
                     b2PolygonShape polygon;
                     polygon.SetAsBox(scaledExtent(box.size.x, s.x) / 2, scaledExtent(box.size.y, s.y) / 2,
                                      b2Vec2(box.offset.x * s.x, box.offset.y * s.y), 0);
                     c.shape = polygon;
                   },
                   [&](const CircleShape& circle) {
                     b2CircleShape round;
                     round.m_radius = scaledExtent(circle.radius, std::max(std::abs(s.x), std::abs(s.y)));
                     round.m_p = b2Vec2(circle.offset.x * s.x, circle.offset.y * s.y);
                     c.shape = round;
                   },
               },
               c.desc.shape);
    c.shaped = true;
  }

  static int treeFor(const ColliderDesc& d) {
    return d.isTrigger && inGroups(0, d.listensTo) ? kCrowdListeners : d.group;
  }
  // Keeps a tree's counts as a collider joins (+1) or leaves (-1) it.
  static void count(TreeContents& in, const ColliderDesc& d, int by) {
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
  void insertProxy(Collider& c) {
    c.tree = treeFor(c.desc);
    c.proxy = trees[c.tree].CreateProxy(c.aabb, &c);
    countIn(c.tree, c.desc, +1);
    lookAround(c);
  }

  // Whether a trigger update could ever pair the two, whatever their layers and places.
  static bool mayPair(const Collider& a, const Collider& b) {
    return (a.desc.isTrigger && inGroups(b.desc.group, a.desc.listensTo)) ||
           (b.desc.isTrigger && inGroups(a.desc.group, b.desc.listensTo));
  }
  // Whether tree `t` holds anything `c` may pair with.
  bool mayPairIn(int t, const Collider& c) const {
    return (c.desc.isTrigger && (contents[t].groups & c.desc.listensTo)) ||
           inGroups(c.desc.group, contents[t].listenedTo);
  }
  // Asked whenever a collider's box in the tree is made or changes, the only way two such boxes come
  // to meet: it is alone when it meets the box of none it may pair with, and those it meets are not
  // alone any more. Boxes that part leave both as they were until one of them is filed again.
  void lookAround(Collider& c) {
    c.alone = true;
    const b2AABB& box = fatBox(c);
    forEachOccupiedTree([&](int t) {
      if (!mayPairIn(t, c)) return;
      auto meet = [&](Collider& other) {
        if (&other == &c || !mayPair(c, other)) return;
        c.alone = false;
        other.alone = false;
      };
      TreeQuery<decltype(meet), Collider> query{trees[t], meet};
      trees[t].Query(&query, box);
    });
  }
  void removeProxy(Collider& c) {
    if (c.proxy == b2_nullNode) return;
    trees[c.tree].DestroyProxy(c.proxy);
    countIn(c.tree, c.desc, -1);
    c.proxy = b2_nullNode;
  }

  // The pairs whose first is `id`, in a list sorted by first.
  static std::pair<std::vector<Pair>::iterator, std::vector<Pair>::iterator> pairsOf(std::vector<Pair>& list,
                                                                                     ColliderId id) {
    const auto first = std::lower_bound(list.begin(), list.end(), Pair{id, 0});
    return {first, std::lower_bound(first, list.end(), Pair{id + 1, 0})};
  }
  static void insertSorted(std::vector<Pair>& list, Pair pair) {
    list.insert(std::lower_bound(list.begin(), list.end(), pair), pair);
  }
  static void eraseSorted(std::vector<Pair>& list, Pair pair) {
    const auto at = std::lower_bound(list.begin(), list.end(), pair);
    if (at != list.end() && *at == pair) list.erase(at);
  }
  // The lists only ever hold a pair once, and its two colliders exist.
  void addPair(ColliderId trigger, ColliderId other) {
    insertSorted(touching, {trigger, other});
    insertSorted(touchedBy, {other, trigger});
    ++find(trigger).pairs;
    ++find(other).pairs;
  }
  void removePair(ColliderId trigger, ColliderId other) {
    eraseSorted(touching, {trigger, other});
    eraseSorted(touchedBy, {other, trigger});
    --find(trigger).pairs;
    --find(other).pairs;
  }
  void forgetPairsOf(ColliderId id) {
    const auto asTrigger = pairsOf(touching, id);
    for (auto it = asTrigger.first; it != asTrigger.second; ++it) {
      eraseSorted(touchedBy, {it->second, id});
      --find(it->second).pairs;
    }
    touching.erase(asTrigger.first, asTrigger.second);
    const auto asOther = pairsOf(touchedBy, id);
    for (auto it = asOther.first; it != asOther.second; ++it) {
      eraseSorted(touching, {it->second, id});
      --find(it->second).pairs;
    }
    touchedBy.erase(asOther.first, asOther.second);
    find(id).pairs = 0;
  }

  bool interact(int a, int b) const { return onLayerIn(b, interactions[a]); }

  void markMoved(Collider& c) {
    if (c.moved) return;
    c.moved = true;
    moved.push_back(c.id);
  }
  // A collider alone and in no pair has nothing to ask a trigger update: it would find no pair
  // begun or ended. Another collider whose box comes to meet it asks for both.
  void markMovedUnlessAlone(Collider& c) {
    if (!c.alone || c.pairs > 0) markMoved(c);
  }

  // A trigger touches another collider when it waits for the other's group, the other's box in the
  // tree meets the trigger's own box and the shapes overlap, tested with the trigger first. Both
  // directions below keep exactly that test, so asking only about moved colliders finds the same
  // pairs as asking every trigger would.
  bool touches(const Collider& trigger, const Collider& other) const {
    return other.id != trigger.id && other.proxy != b2_nullNode && inGroups(other.desc.group, trigger.desc.listensTo) &&
           b2TestOverlap(fatBox(other), trigger.aabb) && interact(trigger.desc.layer, other.desc.layer) &&
           trigger.overlaps(*other.b2shape(), other.xf);
  }

  // Appends every pair the collider is in now: as a trigger with what it waits for, and with every
  // trigger waiting for it. With `movedFindOwn`, a trigger that moved too is left to find its own
  // pairs, so each pair is found once.
  void collectTouching(const Collider& c, std::vector<std::pair<ColliderId, ColliderId>>& out,
                       bool movedFindOwn = true) const {
    if (c.desc.isTrigger)
      forEachOccupiedTree([&](int t) {
        if (contents[t].groups & c.desc.listensTo)
          forEachCandidateIn(t, c.aabb, [&](const Collider& other) {
            if (touches(c, other)) out.emplace_back(c.id, other.id);
          });
      });
    forEachOccupiedTree([&](int t) {
      if (inGroups(c.desc.group, contents[t].listenedTo))
        forEachCandidateIn(t, fatBox(c), [&](const Collider& trigger) {
          if (trigger.desc.isTrigger && !(movedFindOwn && trigger.moved) && touches(trigger, c))
            out.emplace_back(trigger.id, c.id);
        });
    });
  }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}
CollisionWorld::~CollisionWorld() = default;
CollisionWorld::CollisionWorld(CollisionWorld&&) noexcept = default;
CollisionWorld& CollisionWorld::operator=(CollisionWorld&&) noexcept = default;

ColliderId CollisionWorld::add(const ColliderDesc& desc, Vec2 position, float rotationDegrees, Vec2 scale) {
  requireValidShape(desc);
  const Placement placement{position, rotationDegrees, scale};
  requireValidPlacement(placement);
  if (impl_->nextId == 0) throw std::length_error("every collider id has been used");

  Impl::Collider candidate;
  candidate.desc = desc;
  Impl::place(candidate, placement);  // may throw, so nothing is stored before it succeeds

  const ColliderId id = impl_->nextId++;
  candidate.id = id;
  auto& c = impl_->colliders.emplace(id, std::move(candidate)).first->second;
  impl_->insertProxy(c);
  impl_->markMoved(c);
  return id;
}

void CollisionWorld::remove(ColliderId id) {
  auto& c = impl_->find(id);
  impl_->removeProxy(c);
  impl_->forgetPairsOf(id);
  impl_->colliders.erase(id);  // a stale entry in `moved` is passed over
}

bool CollisionWorld::setTransform(ColliderId id, Vec2 position, float rotationDegrees, Vec2 scale) {
  auto& c = impl_->find(id);
  const Placement placement{position, rotationDegrees, scale};
  if (placement == c.placement) return false;
  requireValidPlacement(placement);
  const b2Vec2 from = c.aabb.GetCenter();
  Impl::place(c, placement);
  // A small move is taken for steady motion: the box in the tree stretches ahead of it and is placed
  // again less often (a dead enemy sinking). A teleport gets no stretch: it would leave a huge box.
  // What is found never depends on the boxes in the tree: every shape is tested and results sorted.
  b2Vec2 displacement = c.aabb.GetCenter() - from;
  if (displacement.LengthSquared() > kSteadyMove * kSteadyMove) displacement = b2Vec2_zero;
  if (c.proxy != b2_nullNode) {
    // A steady mover keeps its box while it is inside: the tree would also place again a box it
    // finds too large for where the collider now is, which suits what slowed down or stopped (and a
    // still one is still handed over), not a shot rolling on.
    b2DynamicTree& tree = impl_->trees[c.tree];
    const bool carriedOn = displacement.x != 0 || displacement.y != 0;
    if ((!carriedOn || !tree.GetFatAABB(c.proxy).Contains(c.aabb)) &&
        tree.MoveProxy(c.proxy, c.aabb, aheadBy(displacement)))
      impl_->lookAround(c);
  }
  impl_->markMovedUnlessAlone(c);
  return true;
}

void CollisionWorld::setEnabled(ColliderId id, bool enabled) {
  auto& c = impl_->find(id);
  if (c.enabled == enabled) return;
  c.enabled = enabled;
  if (enabled) {
    impl_->insertProxy(c);
    impl_->markMoved(c);
  } else {
    impl_->removeProxy(c);
    impl_->forgetPairsOf(id);
  }
}

void CollisionWorld::setGroups(ColliderId id, int group, std::uint32_t listensTo) {
  auto& c = impl_->find(id);
  if (c.desc.group == group && c.desc.listensTo == listensTo) return;
  ColliderDesc changed = c.desc;
  changed.group = group;
  changed.listensTo = listensTo;
  requireValidGroups(changed);
  const bool inTree = c.proxy != b2_nullNode;
  impl_->removeProxy(c);
  c.desc = changed;
  impl_->forgetPairsOf(id);
  if (!inTree) return;
  impl_->insertProxy(c);
  std::vector<Impl::Pair> standing;
  impl_->collectTouching(c, standing, false);
  for (const auto& [trigger, other] : standing) impl_->addPair(trigger, other);
}

bool CollisionWorld::isEnabled(ColliderId id) const { return impl_->find(id).enabled; }
std::uint64_t CollisionWorld::userData(ColliderId id) const { return impl_->find(id).desc.userData; }
bool CollisionWorld::contains(ColliderId id) const { return impl_->colliders.contains(id); }
std::size_t CollisionWorld::size() const { return impl_->colliders.size(); }

std::vector<ColliderId> CollisionWorld::overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask) const {
  std::vector<ColliderId> found;
  overlapCircle(centre, radius, layerMask, found);
  return found;
}

void CollisionWorld::overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask,
                                   std::vector<ColliderId>& found) const {
  requireFinite(centre, "circle query centre");
  if (!std::isfinite(radius) || radius < 0)
    throw std::invalid_argument(fmt::format("circle query radius must be 0 or more and finite; found {}", radius));

  found.clear();
  if (layerMask == 0) return;
  b2CircleShape probe;
  probe.m_radius = radius;
  probe.m_p = toB2(centre);
  const b2Transform identity(b2Vec2_zero, b2Rot(0));
  b2AABB box;
  probe.ComputeAABB(&box, identity, 0);

  impl_->forEachCandidate(box, [&](const Impl::Collider& c) {
    if (onLayerIn(c.desc.layer, layerMask) && c.overlaps(probe, identity)) found.push_back(c.id);
  });
  std::sort(found.begin(), found.end());
}

std::optional<RayHit> CollisionWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                              std::uint32_t layerMask) const {
  requireFinite(origin, "ray origin");
  requireFinite(direction, "ray direction");
  if (!std::isfinite(distance) || distance < 0)
    throw std::invalid_argument(fmt::format("ray distance must be 0 or more and finite; found {}", distance));
  if (distance == 0 || layerMask == 0) return std::nullopt;
  b2Vec2 unit = toB2(direction);
  if (unit.Normalize() == 0) throw std::invalid_argument("ray direction must not be (0, 0)");

  b2RayCastInput input;
  input.p1 = toB2(origin);
  input.p2 = input.p1 + distance * unit;
  input.maxFraction = 1;
  // Tree by tree, each cut short at the closest hit so far: a hit as close in a later tree is still
  // seen, so the older collider wins as it would in one tree.
  Impl::ClosestRayHit closest{nullptr, layerMask};
  impl_->forEachOccupiedTree([&](int t) {
    closest.tree = &impl_->trees[t];
    if (closest.collider && closest.best.fraction > 0) input.maxFraction = closest.best.fraction;
    impl_->trees[t].RayCast(&closest, input);
  });
  if (closest.collider == nullptr) return std::nullopt;

  const float fraction = closest.best.fraction;
  return RayHit{closest.collider->id, fromB2(input.p1 + fraction * (input.p2 - input.p1)),
                fromB2(closest.best.normal), fraction * distance};
}

bool CollisionWorld::isClear(const Box& box, std::uint32_t layerMask) const {
  // Every collider's box in the tree reaches past its shape by more than a shape's skin, so a box
  // that meets none of them is well clear of every shape.
  b2AABB region;
  region.lowerBound = toB2(box.lower);
  region.upperBound = toB2(box.upper);
  bool clear = true;
  impl_->forEachCandidate(region, [&](const Impl::Collider& c) {
    if (onLayerIn(c.desc.layer, layerMask)) clear = false;
  });
  return clear;
}

void CollisionWorld::setLayersInteract(int layerA, int layerB, bool interact) {
  requireValidLayer(layerA, "layer");
  requireValidLayer(layerB, "layer");
  auto& masks = impl_->interactions;
  impl_->interactionsChanged = true;
  if (interact) {
    masks[layerA] |= 1u << layerB;
    masks[layerB] |= 1u << layerA;
  } else {
    masks[layerA] &= ~(1u << layerB);
    masks[layerB] &= ~(1u << layerA);
  }
}

bool CollisionWorld::layersInteract(int layerA, int layerB) const {
  requireValidLayer(layerA, "layer");
  requireValidLayer(layerB, "layer");
  return impl_->interact(layerA, layerB);
}

const std::vector<TriggerEntered>& CollisionWorld::updateTriggers() {
  Impl& w = *impl_;
  w.began.clear();
  if (w.interactionsChanged) {
    // Which layers react changed: every pair is asked about again.
    w.interactionsChanged = false;
    for (auto& [id, c] : w.colliders) w.markMoved(c);
  }
  if (w.moved.empty()) return w.began;

  // The moved colliders that still exist and take part, in id order.
  std::sort(w.moved.begin(), w.moved.end());
  std::erase_if(w.moved, [&](ColliderId id) {
    const auto it = w.colliders.find(id);
    if (it == w.colliders.end()) return true;
    if (it->second.enabled) return false;
    it->second.moved = false;  // asked about again when it is enabled
    return true;
  });
  // Their pairs of the last update are asked about again; the others stand. A pair of two moved
  // colliders is taken once, from its trigger.
  w.before.clear();
  for (const ColliderId id : w.moved) {
    const auto asTrigger = Impl::pairsOf(w.touching, id);
    w.before.insert(w.before.end(), asTrigger.first, asTrigger.second);
    const auto asOther = Impl::pairsOf(w.touchedBy, id);
    for (auto it = asOther.first; it != asOther.second; ++it)
      if (!w.find(it->second).moved) w.before.emplace_back(it->second, id);
  }
  std::sort(w.before.begin(), w.before.end());
  w.found.clear();
  for (const ColliderId id : w.moved) {
    const Impl::Collider& c = w.find(id);
    if (!c.alone) w.collectTouching(c, w.found);  // alone, it would find nothing
  }
  std::sort(w.found.begin(), w.found.end());

  // Only the pairs that ended or began change the lists: most stay as they were.
  for (const auto& [trigger, other] : w.before)
    if (!std::binary_search(w.found.begin(), w.found.end(), std::pair{trigger, other})) w.removePair(trigger, other);
  for (const auto& [trigger, other] : w.found)
    if (!std::binary_search(w.before.begin(), w.before.end(), std::pair{trigger, other})) {
      w.began.push_back({trigger, other});
      w.addPair(trigger, other);
    }

  for (const ColliderId id : w.moved) w.colliders.find(id)->second.moved = false;
  w.moved.clear();
  return w.began;
}

}  // namespace platform::physics
