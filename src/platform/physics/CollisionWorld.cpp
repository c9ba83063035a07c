#include "platform/physics/CollisionWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <fmt/core.h>

#include "platform/physics/CollisionTrees.h"
#include "platform/physics/TriggerPairs.h"
#include "platform/physics/WorldCollider.h"

namespace platform::physics {

namespace {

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
  if (const auto* box = std::get_if<BoxShape>(&desc.shape)) {
    if (!isFinite(box->size) || box->size.x <= 0 || box->size.y <= 0)
      throw std::invalid_argument(
          fmt::format("box collider size must be positive and finite; found {} x {}", box->size.x, box->size.y));
    requireFinite(box->offset, "box collider offset");
  } else {
    const auto& circle = std::get<CircleShape>(desc.shape);
    if (!std::isfinite(circle.radius) || circle.radius <= 0)
      throw std::invalid_argument(fmt::format("circle collider radius must be positive and finite; found {}", circle.radius));
    requireFinite(circle.offset, "circle collider offset");
  }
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

bool onLayerIn(int layer, std::uint32_t mask) { return (mask >> layer) & 1u; }
bool inGroups(int group, std::uint32_t groups) { return (groups >> group) & 1u; }

}  // namespace

// The colliders, their trees and the pairs of the last trigger update; what the world itself keeps
// is which colliders moved since then and which layers' triggers react to which.
struct CollisionWorld::Impl {
  using Pair = TriggerPairs::Pair;

  std::unordered_map<ColliderId, WorldCollider> colliders;  // nodes never move, so the trees may point at them
  CollisionTrees trees;
  TriggerPairs pairs;
  std::array<std::uint32_t, kLayerCount> interactions;
  std::vector<ColliderId> moved;  // colliders whose pairs need asking again
  bool interactionsChanged = false;
  ColliderId nextId = 1;
  // Kept from step to step, so a trigger update allocates nothing once the level has settled.
  std::vector<Pair> before, found;
  std::vector<TriggerEntered> began;

  Impl() {
    interactions.fill(~0u);
    // Room for a busy step from the start: a steady frame allocates nothing.
    moved.reserve(64);
    before.reserve(64);
    found.reserve(64);
    began.reserve(16);
  }

  WorldCollider& find(ColliderId id) { return const_cast<WorldCollider&>(std::as_const(*this).find(id)); }
  const WorldCollider& find(ColliderId id) const {
    const auto it = colliders.find(id);
    if (it == colliders.end())
      throw std::out_of_range(fmt::format("no collider has id {} (never added or already removed)", id));
    return it->second;
  }

  bool interact(int a, int b) const { return onLayerIn(b, interactions[a]); }

  void markMoved(WorldCollider& c) {
    if (c.moved) return;
    c.moved = true;
    moved.push_back(c.id);
  }
  // A collider alone and in no pair has nothing to ask a trigger update: it would find no pair
  // begun or ended. Another collider whose box comes to meet it asks for both.
  void markMovedUnlessAlone(WorldCollider& c) {
    if (!c.alone || pairs.isInAny(c.id)) markMoved(c);
  }

  // A trigger touches another collider when it waits for the other's group, the other's box in the
  // tree meets the trigger's own box and the shapes overlap, tested with the trigger first. Both
  // directions below keep exactly that test, so asking only about moved colliders finds the same
  // pairs as asking every trigger would.
  bool touches(const WorldCollider& trigger, const WorldCollider& other) const {
    return other.id != trigger.id && other.proxy != b2_nullNode && inGroups(other.desc.group, trigger.desc.listensTo) &&
           b2TestOverlap(trees.fatBox(other), trigger.aabb) && interact(trigger.desc.layer, other.desc.layer) &&
           trigger.overlaps(other.b2shape(), other.xf);
  }

  // Appends every pair the collider is in now: as a trigger with what it waits for, and with every
  // trigger waiting for it. With `movedFindOwn`, a trigger that moved too is left to find its own
  // pairs, so each pair is found once.
  void collectTouching(const WorldCollider& c, std::vector<Pair>& out, bool movedFindOwn = true) const {
    if (c.desc.isTrigger)
      trees.forEachOccupied([&](int t) {
        if (trees.contents(t).groups & c.desc.listensTo)
          trees.forEachCandidateIn(t, c.aabb, [&](const WorldCollider& other) {
            if (touches(c, other)) out.emplace_back(c.id, other.id);
          });
      });
    trees.forEachOccupied([&](int t) {
      if (inGroups(c.desc.group, trees.contents(t).listenedTo))
        trees.forEachCandidateIn(t, trees.fatBox(c), [&](const WorldCollider& trigger) {
          if (trigger.desc.isTrigger && !(movedFindOwn && trigger.moved) && touches(trigger, c))
            out.emplace_back(trigger.id, c.id);
        });
    });
  }

  // The moved colliders that still exist and take part, in id order.
  void keepMovedThatTakePart() {
    std::sort(moved.begin(), moved.end());
    std::erase_if(moved, [&](ColliderId id) {
      const auto it = colliders.find(id);
      if (it == colliders.end()) return true;  // removed since
      if (it->second.enabled) return false;
      it->second.moved = false;  // asked about again when it is enabled
      return true;
    });
  }
  // The moved colliders' pairs of the last update, which are asked about again; the others stand. A
  // pair of two moved colliders is taken once, from its trigger.
  void collectPairsBefore() {
    before.clear();
    for (const ColliderId id : moved) {
      const auto asTrigger = pairs.asTrigger(id);
      before.insert(before.end(), asTrigger.begin(), asTrigger.end());
      for (const auto& [self, trigger] : pairs.asOther(id))
        if (!find(trigger).moved) before.emplace_back(trigger, id);
    }
    std::sort(before.begin(), before.end());
  }
  void collectPairsNow() {
    found.clear();
    for (const ColliderId id : moved) {
      const WorldCollider& c = find(id);
      if (!c.alone) collectTouching(c, found);  // alone, it would find nothing
    }
    std::sort(found.begin(), found.end());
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

  WorldCollider candidate;
  candidate.desc = desc;
  candidate.place(placement);  // may throw, so nothing is stored before it succeeds

  const ColliderId id = impl_->nextId++;
  candidate.id = id;
  auto& c = impl_->colliders.emplace(id, std::move(candidate)).first->second;
  impl_->trees.insert(c);
  impl_->markMoved(c);
  return id;
}

void CollisionWorld::remove(ColliderId id) {
  auto& c = impl_->find(id);
  impl_->trees.remove(c);
  impl_->pairs.forget(id);
  impl_->colliders.erase(id);  // a stale entry in `moved` is passed over
}

bool CollisionWorld::setTransform(ColliderId id, Vec2 position, float rotationDegrees, Vec2 scale) {
  auto& c = impl_->find(id);
  const Placement placement{position, rotationDegrees, scale};
  if (placement == c.placement) return false;
  requireValidPlacement(placement);
  const b2Vec2 from = c.aabb.GetCenter();
  c.place(placement);
  // What is found never depends on the boxes in the trees: every shape is tested and results sorted.
  impl_->trees.moved(c, from);
  impl_->markMovedUnlessAlone(c);
  return true;
}

void CollisionWorld::setEnabled(ColliderId id, bool enabled) {
  auto& c = impl_->find(id);
  if (c.enabled == enabled) return;
  c.enabled = enabled;
  if (enabled) {
    impl_->trees.insert(c);
    impl_->markMoved(c);
  } else {
    impl_->trees.remove(c);
    impl_->pairs.forget(id);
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
  impl_->trees.remove(c);
  c.desc = changed;
  impl_->pairs.forget(id);
  if (!inTree) return;
  impl_->trees.insert(c);
  std::vector<Impl::Pair> standing;
  impl_->collectTouching(c, standing, false);
  for (const auto& pair : standing) impl_->pairs.add(pair);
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

  impl_->trees.forEachCandidate(box, [&](const WorldCollider& c) {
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
  const CollisionTrees::RayHitFound closest = impl_->trees.closestRayHit(input, layerMask);
  if (closest.collider == nullptr) return std::nullopt;

  const float fraction = closest.out.fraction;
  return RayHit{closest.collider->id, fromB2(input.p1 + fraction * (input.p2 - input.p1)), fromB2(closest.out.normal),
                fraction * distance};
}

bool CollisionWorld::isClear(const Box& box, std::uint32_t layerMask) const {
  // Every collider's box in the tree reaches past its shape by more than a shape's skin, so a box
  // that meets none of them is well clear of every shape.
  b2AABB region;
  region.lowerBound = toB2(box.lower);
  region.upperBound = toB2(box.upper);
  bool clear = true;
  impl_->trees.forEachCandidate(region, [&](const WorldCollider& c) {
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
  w.keepMovedThatTakePart();
  w.collectPairsBefore();
  w.collectPairsNow();
  // Only the pairs that ended or began change the lists: most stay as they were.
  for (const auto& pair : w.before)
    if (!std::binary_search(w.found.begin(), w.found.end(), pair)) w.pairs.remove(pair);
  for (const auto& pair : w.found)
    if (!std::binary_search(w.before.begin(), w.before.end(), pair)) {
      w.began.push_back({pair.first, pair.second});
      w.pairs.add(pair);
    }

  for (const ColliderId id : w.moved) w.colliders.find(id)->second.moved = false;
  w.moved.clear();
  return w.began;
}

}  // namespace platform::physics
