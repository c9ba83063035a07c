#include "platform/render/SkeletonAnimation.h"

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace platform {

void SkeletonAnimation::declare(ComponentDecl<SkeletonAnimation>& d) {
  d.describe("A skeleton from content/skeletons drawn at its object and animated on game time.");
  d.field("skeleton", &SkeletonAnimation::skeleton).required().doc("The skeleton to draw.");
  d.field("animationName", &SkeletonAnimation::animationName).doc("Animation played from the start; empty: the rest pose.");
  d.field("loop", &SkeletonAnimation::loop).doc("Whether that first animation loops.");
  d.field("timeScale", &SkeletonAnimation::timeScale).doc("Speed of every animation of this skeleton.");
  d.field("sortingOrder", &SkeletonAnimation::sortingOrder).doc("Drawing order: higher is in front.");
  d.field("tint", &SkeletonAnimation::tint).doc("Multiplies the colours of every part.");
}

bool SkeletonAnimation::ensureState() {
  if (!state_ && skeleton) state_ = std::make_unique<animation::AnimationState>(skeleton);
  return state_ != nullptr;
}

void SkeletonAnimation::awake() {
  if (ensureState() && !animationName.empty()) SetAnimation(0, animationName, loop);
}

animation::TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loopIt) {
  if (!ensureState()) return nullptr;
  auto* entry = state_->setAnimation(track, name, loopIt);
  if (!entry)
    engine().log().error(fmt::format("Skeleton \"{}\" on \"{}\" has no animation \"{}\"", skeleton->name,
                                     gameObject().path(), name));
  return entry;
}

animation::TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
  if (!ensureState()) return nullptr;
  auto* entry = state_->addAnimation(track, name, loopIt, delay);
  if (!entry)
    engine().log().error(fmt::format("Skeleton \"{}\" on \"{}\" has no animation \"{}\"", skeleton->name,
                                     gameObject().path(), name));
  return entry;
}

animation::TrackEntry* SkeletonAnimation::current(int track) const { return state_ ? state_->current(track) : nullptr; }

std::string SkeletonAnimation::currentName(int track) const {
  auto* entry = current(track);
  return entry ? entry->animationName() : std::string();
}

void SkeletonAnimation::update() {
  if (state_) state_->update(engine().clock().deltaTime() * timeScale);
}

const animation::Pose& SkeletonAnimation::pose() const {
  if (!state_) {
    pose_ = {};
    return pose_;
  }
  const GameObject& o = gameObject();
  const Vec3 p = o.position();
  const Vec3 s = o.lossyScale();
  state_->apply({{p.x, p.y}, o.worldRotationZ(), {s.x, s.y}}, pose_);
  return pose_;
}

}  // namespace platform
