/*
 * Plays a skeleton's animations and turns them into a drawable pose at the object's world
 * transform. The animation state is built on first need, and the setters and each update work on
 * it. Once an update finds the time step steady and the state only moving on, the component
 * coasts: it leaves the frame ticks and remembers its step and the last round accounted for.
 * Reading the pose then adds the missed rounds, while calls that may change an entry also bring it
 * back to the ticks.
 */
#include "platform/render/SkeletonAnimation.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/SkeletonData.h"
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
  d.field("shownParts", &SkeletonAnimation::shownParts)
      .doc("Names of the only parts drawn; empty: every part. A silhouette of a few parts (a ghost) costs a fraction of "
           "the whole skeleton to draw.");
}

// The state is made once and kept, so assigning another skeleton later does not rebuild it. False
// means there is no skeleton to make one from.
bool SkeletonAnimation::ensureState() {
  if (!state_ && skeleton) state_ = std::make_unique<animation::AnimationState>(skeleton);
  return state_ != nullptr;
}

// Its animation state, its pose's room, and the lists a first animation with a listener fills.
void SkeletonAnimation::makeWhatItWillNeed() {
  if (!ensureState()) return;
  state_->makeRoomForListeners();
  pose_.bones.reserve(skeleton->bones.size());
  pose_.parts.reserve(skeleton->parts.size());
}

void SkeletonAnimation::awake() {
  findShownParts();
  if (ensureState() && !animationName.empty()) SetAnimation(0, animationName, loop);
}

// Starts with every part hidden and uncovers the named ones: with four parts and only index 2
// named, the list becomes true, true, false, true. An unknown name is logged and uncovers nothing.
// It runs from awake() only, so later changes to shownParts have no effect.
void SkeletonAnimation::findShownParts() {
  hiddenParts_.clear();
  if (shownParts.empty() || !skeleton) return;
  hiddenParts_.assign(skeleton->parts.size(), true);
  for (const std::string& name : shownParts) {
    const int index = skeleton->findPart(name);
    if (index < 0)
      engine().log().error(fmt::format("Skeleton \"{}\" on \"{}\" has no part \"{}\" to show", skeleton->name,
                                       gameObject().path(), name));
    else
      hiddenParts_[static_cast<std::size_t>(index)] = false;
  }
}

// Coasting ends first, so the missed rounds go to the entries that were playing and not to the new
// one. Without a skeleton it returns null and logs nothing.
animation::TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loopIt) {
  stopCoasting();
  if (!ensureState()) return nullptr;
  auto* entry = state_->setAnimation(track, name, loopIt);
  if (!entry)
    engine().log().error(fmt::format("Skeleton \"{}\" on \"{}\" has no animation \"{}\"", skeleton->name,
                                     gameObject().path(), name));
  return entry;
}

animation::TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
  stopCoasting();
  if (!ensureState()) return nullptr;
  auto* entry = state_->addAnimation(track, name, loopIt, delay);
  if (!entry)
    engine().log().error(fmt::format("Skeleton \"{}\" on \"{}\" has no animation \"{}\"", skeleton->name,
                                     gameObject().path(), name));
  return entry;
}

animation::TrackEntry* SkeletonAnimation::current(int track) {
  stopCoasting();
  return state_ ? state_->current(track) : nullptr;
}

animation::AnimationState* SkeletonAnimation::state() {
  stopCoasting();
  return state_.get();
}

void SkeletonAnimation::showAt(const std::string& animationName, bool loopIt, float seconds) {
  // A coasting skeleton is put where it is first; from there it coasts on from the new time.
  catchUp();
  if (!ensureState()) return;
  animation::TrackEntry* entry = state_->current(0);
  if (!entry || entry->animationName() != animationName) {
    stopCoasting();
    entry = SetAnimation(0, animationName, loopIt);
  }
  // Null here means no such animation could be set. When still coasting, catchUp() has already
  // marked the past rounds as counted, so only later ones add to `seconds`.
  if (entry) entry->setTrackTime(seconds);
}

const animation::TrackEntry* SkeletonAnimation::peek(int track) const {
  catchUp();
  return state_ ? state_->current(track) : nullptr;
}

std::string SkeletonAnimation::currentName(int track) const {
  auto* entry = state_ ? state_->current(track) : nullptr;  // coasting moves no entry on to the next
  return entry ? entry->animationName() : std::string();
}

void SkeletonAnimation::update() {
  if (!state_) return;
  const float clockDelta = engine().clock().deltaTime();
  const float delta = clockDelta * timeScale;
  state_->update(delta);
  if (state_ && engine().steadyTimeStep(clockDelta) && state_->onlyMovesOn()) startCoasting(delta);
}

void SkeletonAnimation::startCoasting(float delta) {
  coasting_ = true;
  coastDelta_ = delta;
  // If the round number reads 41 here, 42 is stored; a catch-up that later reads 45 moves on by 3
  // steps.
  coastedThrough_ = engine().updateRoundAt(creationOrder()).number + 1;  // this round's update is done
  engine().addCoaster(*this);
  pauseUpdates(true);
}

void SkeletonAnimation::catchUp() const {
  if (!coasting_) return;
  const std::uint64_t through = engine().updateRoundAt(creationOrder()).number;
  // The comparison also keeps the unsigned subtraction from wrapping when the round read is still
  // behind the stored one.
  if (through > coastedThrough_) state_->moveOn(coastDelta_, through - coastedThrough_);
  coastedThrough_ = std::max(coastedThrough_, through);
}

void SkeletonAnimation::stopCoasting() {
  if (!coasting_) return;
  // Must come before the flag is cleared, as catchUp() does nothing once coasting_ is false.
  catchUp();
  coasting_ = false;
  engine().forgetCoaster(*this);
  pauseUpdates(false);
}

// Switched off, it is left out of the ticks anyway: what it coasted is put in place until then.
void SkeletonAnimation::onDisable() { stopCoasting(); }

const animation::Pose& SkeletonAnimation::pose() const {
  catchUp();
  if (!state_) {
    pose_ = {};
    return pose_;
  }
  const GameObject& o = gameObject();
  const Vec3 p = o.position();
  const Vec3 s = o.lossyScale();
  state_->apply({{p.x, p.y}, o.worldRotationZ(), {s.x, s.y}}, pose_);
  // Repeated at each call because the pose is worked out afresh; an empty list hides nothing.
  for (std::size_t i = 0; i < hiddenParts_.size() && i < pose_.parts.size(); ++i)
    if (hiddenParts_[i]) pose_.parts[i].visible = false;
  return pose_;
}

}  // namespace platform
