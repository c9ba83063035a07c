#include "platform/GameObject.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::uint64_t id, std::string name)
    : engine_(&engine), id_(id), name_(std::move(name)) {
  movedNow();  // what was worked out before it was made knew nothing of it
}

GameObject::~GameObject() { life_->alive = false; }

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) { engine_->setObjectActive(*this, active); }

bool GameObject::isCondemned() const {
  if (!engine_->hasCondemned()) return false;
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->condemned_) return true;
  return false;
}

void GameObject::settle() const {
  settling_ = true;
  source_->settleTransform();
  settling_ = false;
}

Vec3 GameObject::transformPoint(Vec3 local) const {
  settled();
  Vec3 p = rotateZ(local.scaled(localScale_), localRotation_.z) + localPosition_;
  return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  settled();
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  p = rotateZ(p - localPosition_, -localRotation_.z);
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vec3 GameObject::position() const {
  settled();
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void GameObject::assign(Vec3& field, Vec3 value) {
  const bool changed = !(field == value);
  // A zero that only changed its sign is no move for collision, but what is worked out from the
  // place would show it.
  const bool moved = !sameBits(field, value);
  if (moved) movedNow();
  field = value;
  // A resting component that watches the object would look again at any move, a zero's sign too.
  if (changed || (moved && restsBelow_ > 0)) engine_->objectMoved(*this);
}

void GameObject::setTransformSource(TransformSource* source) {
  source_ = source;
  movedNow();
  engine_->objectMoved(*this);
}

void GameObject::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }

Vec3 GameObject::lossyScale() const {
  settled();
  return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

GameObject::WorldPlacement GameObject::worldPlacement() const {
  // Each value is worked out as its own function does: the place from this object up, the scale
  // and the turn from the top down. A transform source settles when asked, so with one on the way
  // each is asked on its own, in the order they always were.
  constexpr std::size_t kDeepest = 16;
  std::array<const GameObject*, kDeepest> chain;
  std::size_t depth = 0;
  for (const GameObject* o = this; o; o = o->parent_) {
    if (o->source_ || depth == kDeepest) return {position(), lossyScale(), worldRotationZ()};
    chain[depth++] = o;
  }
  WorldPlacement w{localPosition_, chain[depth - 1]->localScale_, chain[depth - 1]->localRotation_.z};
  for (std::size_t i = 1; i < depth; ++i) {
    const GameObject& up = *chain[i];
    w.position = rotateZ(w.position.scaled(up.localScale_), up.localRotation_.z) + up.localPosition_;
  }
  for (std::size_t i = depth - 1; i-- > 0;) {
    w.scale = w.scale.scaled(chain[i]->localScale_);
    w.rotationZ = w.rotationZ + chain[i]->localRotation_.z;
  }
  return w;
}

float GameObject::worldRotationZ() const {
  settled();
  return parent_ ? parent_->worldRotationZ() + localRotation_.z : localRotation_.z;
}

bool GameObject::unmovedSince(std::uint64_t tick) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->settled().movedAt_ > tick) return false;  // what a source had due is a move made now
  return true;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::isDescendantOf(const GameObject* other) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == other) return true;
  return false;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(this))) return;
  settled();
  const Vec3 world = position();
  const Vec3 worldScale = lossyScale();
  const float worldRotation = worldRotationZ();
  for (GameObject* o = parent_; o; o = o->parent_) {
    o->collidersBelow_ -= collidersBelow_;
    o->restsBelow_ -= restsBelow_;
  }
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  for (GameObject* o = parent_; o; o = o->parent_) {
    o->collidersBelow_ += collidersBelow_;
    o->restsBelow_ += restsBelow_;
    if (o->source_ && collidersBelow_ > 0) o->source_->collidersBelow();
  }
  if (keepWorld) {
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    localRotation_.z = worldRotation - (parent_ ? parent_->worldRotationZ() : 0.0f);
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  }
  movedNow();
  engine_->objectMoved(*this);  // a new parent places the object anew
}

GameObject* GameObject::findChild(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (auto* child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string::npos) return child;
    if (auto* found = child->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) { components_.push_back(std::move(component)); }

}  // namespace platform
