#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Colliders.h"

namespace platform::physics {

Physics2D::Physics2D(Engine& engine) : engine_(engine) {
  // Room for what a query finds in a busy step, so that a steady frame allocates nothing.
  foundIds_.reserve(16);
  found_.reserve(16);
  moved_.reserve(64);  // the runner, the enemies moving near it and their shots
  for (const ComponentType* type : engine.registry().all())
    for (const std::string& tag : type->triggerTags)
      if (!groupOfTag_.contains(tag) && groupOfTag_.size() + 1 < kGroupCount)
        groupOfTag_.emplace(tag, static_cast<int>(groupOfTag_.size()) + 1);
}

Physics2D& Physics2D::of(Engine& engine) { return engine.physics(); }

void Physics2D::add(Collider2D& collider) {
  if (collider.id_) return;
  GameObject& o = collider.gameObject();
  const Vec3 p = o.position();
  const Vec3 s = o.lossyScale();
  ColliderDesc desc = collider.describe();
  desc.userData = 0;
  desc.group = groupOf(o);
  desc.listensTo = desc.isTrigger ? groupsWaitedFor(o) : 0;
  try {
    collider.id_ = world_.add(desc, {p.x, p.y}, o.worldRotationZ(), {s.x, s.y});
  } catch (const std::exception& e) {
    engine_.log().error("Collider on \"" + o.path() + "\" is not usable: " + e.what());
    return;
  }
  colliders_[collider.id_] = &collider;
  collider.addedOnLayer_ = desc.layer;
  ++layerChanges_[desc.layer];
  rests_.layerChanged(desc.layer);
  o.colliders_.push_back(&collider);
  for (GameObject* up = &o; up; up = up->parent()) {
    ++up->collidersBelow_;
    if (up->source_) up->source_->collidersBelow();
  }
}

void Physics2D::remove(Collider2D& collider) {
  if (!collider.id_) return;
  world_.remove(collider.id_);
  colliders_.erase(collider.id_);
  ++layerChanges_[collider.addedOnLayer_];
  rests_.layerChanged(collider.addedOnLayer_);
  if (collider.moved_) {
    std::erase(moved_, &collider);
    collider.moved_ = false;
  }
  std::erase(collider.gameObject().colliders_, &collider);
  for (GameObject* up = &collider.gameObject(); up; up = up->parent()) --up->collidersBelow_;
  collider.id_ = 0;
}

void Physics2D::componentAttached(GameObject& object) {
  for (const Collider2D* c : object.colliders_)
    if (c->isTrigger) world_.setGroups(c->id_, groupOf(object), groupsWaitedFor(object));
}

int Physics2D::groupOf(const GameObject& object) const {
  const auto it = groupOfTag_.find(object.tag());
  return it == groupOfTag_.end() ? 0 : it->second;
}

// What the trigger-entered calls of the object's components react to; a component the engine does
// not know of might react to anything.
std::uint32_t Physics2D::groupsWaitedFor(const GameObject& triggerOwner) const {
  std::uint32_t groups = 0;
  for (const auto& component : triggerOwner.components()) {
    const ComponentType* type = component->type();
    if (!type || type->triggerInterest == ComponentType::TriggerInterest::Any) return kAllGroups;
    for (const std::string& tag : type->triggerTags) {
      const auto it = groupOfTag_.find(tag);
      if (it == groupOfTag_.end()) return kAllGroups;  // more tags than groups
      groups |= 1u << it->second;
    }
  }
  return groups;
}

void Physics2D::objectMoved(GameObject& object) { markMoved(object); }

void Physics2D::objectDestroyed(GameObject& object) {
  if (object.restsBelow_ > 0) rests_.movedOrGoing(object);
}

void Physics2D::componentSwitched(Component& c, bool /*on*/) { rests_.switched(c); }

void Physics2D::markMoved(GameObject& object) {
  // Whatever rests watching this object or one below it wakes, deeper ones included.
  if (object.restsBelow_ > 0) rests_.movedOrGoing(object);
  if (object.collidersBelow_ == 0) return;
  for (Collider2D* c : object.colliders_) {
    rests_.layerChanged(c->addedOnLayer_);  // it may be placed elsewhere at the next sync
    if (!c->moved_) {
      c->moved_ = true;
      moved_.push_back(c);
    }
  }
  for (GameObject* child : object.children()) markMoved(*child);
}

void Physics2D::sync() {
  if (moved_.empty()) return;
  // Registration order, as the ids go, so the broadphase tree is built up the same way every run.
  // Movers mostly move in that order already.
  const auto byId = [](const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; };
  if (!std::is_sorted(moved_.begin(), moved_.end(), byId)) std::sort(moved_.begin(), moved_.end(), byId);
  for (Collider2D* c : moved_) {
    c->moved_ = false;
    const GameObject::WorldPlacement w = c->gameObject().worldPlacement();
    try {
      if (world_.setTransform(c->id_, {w.position.x, w.position.y}, w.rotationZ, {w.scale.x, w.scale.y}))
        ++layerChanges_[c->addedOnLayer_];
    } catch (const std::exception&) {
      // A non-finite position leaves the collider where it was rather than stopping the game.
    }
  }
  moved_.clear();
}

std::span<Collider2D* const> Physics2D::overlapCircleAll(Vec2 centre, float radius, LayerMask mask) {
  sync();
  world_.overlapCircle(centre, radius, mask.bits, foundIds_);
  found_.clear();
  for (ColliderId id : foundIds_) found_.push_back(colliders_.at(id));
  return found_;
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  sync();
  auto hit = world_.raycast(origin, direction, distance, mask.bits);
  if (!hit) return std::nullopt;
  return RaycastHit2D{colliders_.at(hit->collider), hit->point, hit->normal, hit->distance};
}

namespace {
// How far around an empty query a memo looks for a box clear of colliders: further up and down, as
// what sinks or falls keeps asking below itself.
constexpr Vec2 kClearReach{0.5f, 2.0f};
// A query's box is taken this much larger, against rounding, when it is held against a clear box.
constexpr float kRounding = 1e-4f;

Box boxAround(Vec2 a, Vec2 b, float grow) {
  return {{std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow}, {std::max(a.x, b.x) + grow, std::max(a.y, b.y) + grow}};
}
}  // namespace

std::optional<Box> Physics2D::clearAround(const Box& asked, LayerMask mask) const {
  const Box around{{asked.lower.x - kClearReach.x, asked.lower.y - kClearReach.y},
                   {asked.upper.x + kClearReach.x, asked.upper.y + kClearReach.y}};
  if (!world_.isClear(around, mask.bits)) return std::nullopt;
  return around;
}

std::span<Collider2D* const> Physics2D::overlapCircleAll(Vec2 centre, float radius, LayerMask mask, OverlapMemo& memo) {
  sync();
  const std::uint64_t changes = changesOn(mask);
  const bool current = memo.valid_ && memo.mask_ == mask.bits && memo.changes_ == changes;
  if (current && memo.centre_ == centre && memo.radius_ == radius) return memo.found_;
  const Box asked = boxAround(centre, centre, radius + kRounding);
  if (current && memo.clear_ && radius >= 0 && memo.clearBox_.contains(asked)) {
    memo.centre_ = centre;
    memo.radius_ = radius;
    return memo.found_;  // nothing
  }
  const auto found = overlapCircleAll(centre, radius, mask);
  memo.found_.assign(found.begin(), found.end());
  const auto clear = found.empty() ? clearAround(asked, mask) : std::nullopt;
  memo.clear_ = clear.has_value();
  if (clear) memo.clearBox_ = *clear;
  memo.valid_ = true;
  memo.centre_ = centre;
  memo.radius_ = radius;
  memo.mask_ = mask.bits;
  memo.changes_ = changes;
  return memo.found_;
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                RaycastMemo& memo) {
  sync();
  const std::uint64_t changes = changesOn(mask);
  const bool current = memo.valid_ && memo.mask_ == mask.bits && memo.changes_ == changes;
  if (current && memo.origin_ == origin && memo.direction_ == direction && memo.distance_ == distance)
    return memo.hit_;
  const float length = std::hypot(direction.x, direction.y);
  const Vec2 end{origin.x + direction.x / length * distance, origin.y + direction.y / length * distance};
  const Box asked = boxAround(origin, end, kRounding);
  if (current && memo.clear_ && distance >= 0 && length > 0 && memo.clearBox_.contains(asked)) {
    memo.origin_ = origin;
    memo.direction_ = direction;
    memo.distance_ = distance;
    return memo.hit_;  // nothing
  }
  memo.hit_ = raycast(origin, direction, distance, mask);
  const auto clear = memo.hit_ ? std::nullopt : clearAround(asked, mask);
  memo.clear_ = clear.has_value();
  if (clear) memo.clearBox_ = *clear;
  memo.valid_ = true;
  memo.origin_ = origin;
  memo.direction_ = direction;
  memo.distance_ = distance;
  memo.mask_ = mask.bits;
  memo.changes_ = changes;
  return memo.hit_;
}

std::uint64_t Physics2D::changesOn(LayerMask mask) const {
  std::uint64_t sum = 0;  // every count only grows, so the sum changes when any of them does
  // Only the mask's own layers (mostly one: the ground), as every memo asks this at every query.
  for (std::uint32_t bits = mask.bits; bits != 0; bits &= bits - 1) {
    sum += layerChanges_[static_cast<std::size_t>(std::countr_zero(bits))];
  }
  return sum;
}

bool Physics2D::onBody(const Collider2D& collider) {
  for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
    if (o->getComponent<Body2D>()) return true;
  return false;
}

void Physics2D::physicsStepEnd() {
  sync();
  for (const TriggerEntered& pair : world_.updateTriggers()) {
    auto trigger = colliders_.find(pair.trigger);
    auto other = colliders_.find(pair.other);
    if (trigger == colliders_.end() || other == colliders_.end()) continue;  // removed by an earlier call
    if (!onBody(*trigger->second) && !onBody(*other->second)) continue;
    engine_.notifyTriggerEntered(trigger->second->gameObject(), other->second->gameObject());
  }
}

}  // namespace platform::physics
