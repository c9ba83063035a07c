#include "platform/animation/AnimationState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "platform/animation/SkeletonData.h"

namespace platform::animation {

namespace {

// Fixed steps in float seldom add up to a key time exactly; an instant counts as reached once
// the clock is within this many seconds of it.
constexpr double kTimeTolerance = 1e-6;

// Guards against a runaway step (a debugger pause, say) firing thousands of loop events.
constexpr long kMaxLoopsPerUpdate = 1000;

bool reached(double clock, double instant) { return clock + kTimeTolerance >= instant; }

// `from` with `step` added `times` times, one addition after another as the updates add it. In one
// multiplication when none of those sums rounds: `from` lies on the grid of the lowest bit of `step`
// and the total stays well inside the 53 bits above it, as a float time step added from 0 does.
double addedRepeatedly(double from, double step, std::uint64_t times) {
  if (times == 0 || step == 0) return from;
  if (from >= 0 && step > 0 && std::isfinite(step) && times < (std::uint64_t{1} << 52)) {
    int exponent = 0;
    const double mantissa = std::frexp(step, &exponent);  // step = mantissa * 2^exponent, mantissa in [0.5, 1)
    const auto digits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    const double grid = std::ldexp(1.0, exponent - 53 + std::countr_zero(digits));
    const double total = from + static_cast<double>(times) * step;
    if (std::fmod(from, grid) == 0 && total < std::ldexp(grid, 52)) return total;
  }
  for (std::uint64_t i = 0; i < times; ++i) from += step;
  return from;
}

}  // namespace

// A completion or named event passed during an update, waiting to be told to the listeners.
struct AnimationState::Pending {
  std::shared_ptr<TrackEntry> entry;  // keeps the entry alive while listeners run
  double time = 0;
  const std::string* eventName = nullptr;  // nullptr for a completion
};

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> skeleton) : skeleton_(std::move(skeleton)) {
  if (!skeleton_) throw std::invalid_argument("AnimationState needs a skeleton");
  // Entries made with the state, so that an enemy waking far into a level (a frozen pose, its idle
  // loop, then its hit and dizzy animations) allocates nothing.
  if (!skeleton_->animations.empty()) {
    entries_.reserve(kSpareEntries);
    for (int i = 0; i < kSpareEntries; ++i)
      entries_.push_back(std::allocate_shared<TrackEntry>(Recycling<TrackEntry>{}, skeleton_, skeleton_->animations.front(), false));
  }
}

AnimationState::~AnimationState() { *alive_ = false; }

void AnimationState::makeRoomForListeners() {
  pending_.reserve(kSpareEntries);
  for (const auto& entry : entries_) entry->completeListeners_.reserve(1);
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, std::string_view name, bool loop) {
  if (track < 0 || track >= kMaxTracks) return nullptr;
  const AnimationData* animation = skeleton_->findAnimation(name);
  if (!animation) return nullptr;
  for (const auto& entry : entries_)
    if (entry.use_count() == 1) {
      entry->renew(*animation, loop);
      return entry;
    }
  return entries_.emplace_back(std::allocate_shared<TrackEntry>(Recycling<TrackEntry>{}, skeleton_, *animation, loop));
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  auto entry = makeEntry(track, name, loop);
  if (!entry) return nullptr;
  clearTrack(track);
  tracks_[track].current = entry;
  busy_ |= 1u << track;
  return entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
  auto entry = makeEntry(track, name, loop);
  if (!entry) return nullptr;
  Track& t = tracks_[track];
  busy_ |= 1u << track;
  const TrackEntry* last = t.queue.empty() ? t.current.get() : t.queue.back().get();
  if (!last) {
    if (delay <= 0) {
      t.current = entry;
      return entry.get();
    }
    if (t.queue.empty()) t.idle = 0;
    entry->delay_ = delay;
  } else if (delay > 0) {
    entry->delay_ = delay;
  } else {
    const double duration = last->duration();
    entry->delay_ = last->loop_ ? duration * (1 + std::floor((last->trackTime_ + kTimeTolerance) / duration))
                                : std::max(duration, last->trackTime_);
  }
  t.queue.push_back(entry);
  return entry.get();
}

void AnimationState::clearTrack(int track) {
  if (track < 0 || track >= kMaxTracks) return;
  Track& t = tracks_[track];
  if (t.current) t.current->interrupted_ = true;
  for (auto& queued : t.queue) queued->interrupted_ = true;
  t.current.reset();
  t.queue.clear();
  t.idle = 0;
  busy_ &= ~(1u << track);
}

TrackEntry* AnimationState::current(int track) const {
  if (track < 0 || track >= kMaxTracks) return nullptr;
  return tracks_[track].current.get();
}

bool AnimationState::heard() const {
  const auto listened = [](const TrackEntry& e) { return !e.completeListeners_.empty() || !e.eventListeners_.empty(); };
  for (int i = 0; i < kMaxTracks; ++i) {
    if (!(busy_ >> i & 1u)) continue;
    const Track& track = tracks_[i];
    if (track.current && listened(*track.current)) return true;
    for (const auto& queued : track.queue)
      if (listened(*queued)) return true;
  }
  return false;
}

void AnimationState::update(float deltaSeconds) {
  const double seconds = std::isfinite(deltaSeconds) ? std::max(deltaSeconds, 0.0f) : 0.0;
  if (!heard()) {
    // Nobody would be told what passes (an enemy's idle loop): the tracks only move on.
    for (int i = 0; i < kMaxTracks; ++i)
      if (busy_ >> i & 1u) advance(tracks_[i], seconds, nullptr);
    return;
  }
  // The list's memory is kept from update to update; it is held here while listeners run.
  List<Pending> pending = std::move(pending_);
  pending.clear();
  for (Track& track : tracks_) advance(track, seconds, &pending);
  if (pending.empty()) {
    pending_ = std::move(pending);
    return;
  }
  // Nothing of `this` may be touched after dispatching unless it is still alive: a listener may have
  // destroyed it.
  const std::shared_ptr<bool> alive = alive_;
  dispatch(pending, alive);
  if (!*alive) return;
  pending.clear();
  pending_ = std::move(pending);
}

bool AnimationState::onlyMovesOn() const {
  if (heard()) return false;
  for (int i = 0; i < kMaxTracks; ++i)
    if ((busy_ >> i & 1u) && (!tracks_[i].current || !tracks_[i].queue.empty())) return false;
  return true;
}

void AnimationState::moveOn(float deltaSeconds, std::uint64_t updates) {
  if (updates == 0) return;
  const double seconds = std::isfinite(deltaSeconds) ? std::max(deltaSeconds, 0.0f) : 0.0;
  for (int i = 0; i < kMaxTracks; ++i) {
    if (!(busy_ >> i & 1u)) continue;
    TrackEntry& entry = *tracks_[i].current;  // as advance() moves an entry with nothing queued after it
    entry.trackTime_ = addedRepeatedly(entry.trackTime_, seconds * entry.timeScale_, updates);
    entry.started_ = true;
  }
}

void AnimationState::advance(Track& track, double seconds, List<Pending>* pending) {
  double remaining = seconds;
  for (;;) {
    if (!track.current) {
      if (track.queue.empty()) return;
      track.idle += remaining;
      if (!reached(track.idle, track.queue.front()->delay_)) return;
      remaining = std::max(0.0, track.idle - track.queue.front()->delay_);
      track.idle = 0;
      track.current = track.queue.front();
      track.queue.pop_front();
      continue;
    }
    TrackEntry& entry = *track.current;
    const double from = entry.trackTime_;
    const double to = from + remaining * entry.timeScale_;
    if (!track.queue.empty() && reached(to, track.queue.front()->delay_)) {
      // The queued entry takes over part-way through this step and gets the rest of it.
      const double switchAt = std::max(track.queue.front()->delay_, from);
      if (pending) collectPassed(track.current, from, switchAt, *pending);
      entry.trackTime_ = switchAt;
      entry.started_ = true;
      if (entry.timeScale_ > 0) remaining = std::max(0.0, remaining - (switchAt - from) / entry.timeScale_);
      track.current = track.queue.front();
      track.queue.pop_front();
      continue;
    }
    if (pending) collectPassed(track.current, from, to, *pending);
    entry.trackTime_ = to;
    entry.started_ = true;
    return;
  }
}

void AnimationState::collectPassed(const std::shared_ptr<TrackEntry>& entry, double from, double to,
                                   List<Pending>& pending) {
  const AnimationData& animation = *entry->animation_;
  const double duration = animation.duration;
  const bool firstStep = !entry->started_;
  auto passed = [&](double instant) { return reached(to, instant) && (firstStep || !reached(from, instant)); };

  const std::size_t first = pending.size();
  List<Pending>& found = pending;
  auto passEvents = [&](double loopStart) {
    for (const AnimationEvent& event : animation.events)
      if (passed(loopStart + event.time)) found.push_back({entry, loopStart + event.time, &event.name});
  };
  if (entry->loop_) {
    long last = static_cast<long>(std::floor((to + kTimeTolerance) / duration));
    long first = static_cast<long>(std::floor((from + kTimeTolerance) / duration));
    first = std::max(first, last - kMaxLoopsPerUpdate);
    for (long loop = first; loop <= last; ++loop) {
      passEvents(loop * duration);
      if (loop > 0 && passed(loop * duration)) found.push_back({entry, loop * duration, nullptr});
    }
  } else {
    passEvents(0);
    if (passed(duration)) found.push_back({entry, duration, nullptr});
  }
  // In time order; at the same instant the named events come before the completion. An insertion
  // sort: stable like std::stable_sort, without its buffer, and the few found are nearly in order.
  auto before = [](const Pending& a, const Pending& b) {
    if (a.time != b.time) return a.time < b.time;
    return a.eventName && !b.eventName;
  };
  for (std::size_t i = first + 1; i < found.size(); ++i)
    for (std::size_t j = i; j > first && before(found[j], found[j - 1]); --j) std::swap(found[j], found[j - 1]);
}

void AnimationState::dispatch(const List<Pending>& pending, std::shared_ptr<bool> alive) {
  for (const Pending& item : pending) {
    TrackEntry& entry = *item.entry;
    // An entry replaced by an earlier listener no longer plays: what it would still have passed
    // did not happen.
    if (entry.interrupted_) continue;
    // Listeners are copied before the call: one may add listeners, growing the list under it.
    if (item.eventName) {
      for (std::size_t i = 0; i < entry.eventListeners_.size(); ++i) {
        auto listener = entry.eventListeners_[i];
        listener(*item.eventName);
        if (!*alive) return;
      }
    } else {
      for (std::size_t i = 0; i < entry.completeListeners_.size(); ++i) {
        auto listener = entry.completeListeners_[i];
        listener();
        if (!*alive) return;
      }
    }
  }
}

namespace {

struct LocalBone {
  Vec2 position;
  float rotation;
  Vec2 scale;
};

void applyBoneTimelines(const SkeletonData& skeleton, const AnimationData& animation, float time,
                        std::vector<LocalBone>& locals) {
  for (const BoneTimelines& timelines : animation.bones) {
    const BoneData& setup = skeleton.bones[timelines.bone];
    LocalBone& local = locals[timelines.bone];
    if (!timelines.rotate.empty()) local.rotation = setup.rotation + timelines.rotate.sample(time);
    if (!timelines.translate.empty()) {
      const Vec2 offset = timelines.translate.sample(time);
      local.position = {setup.position.x + offset.x, setup.position.y + offset.y};
    }
    if (!timelines.scale.empty()) {
      const Vec2 factor = timelines.scale.sample(time);
      local.scale = {setup.scale.x * factor.x, setup.scale.y * factor.y};
    }
  }
}

void applyPartTimelines(const SkeletonData& skeleton, const AnimationData& animation, float time,
                        std::vector<PartLook, Recycling<PartLook>>& looks) {
  for (const PartTimelines& timelines : animation.parts) {
    PartLook& look = looks[timelines.part];
    if (!timelines.color.empty()) look.color = timelines.color.sample(time);
    if (!timelines.alpha.empty()) {
      const float base = timelines.color.empty() ? skeleton.parts[timelines.part].color.a : look.color.a;
      look.color.a = std::clamp(base * timelines.alpha.sample(time), 0.0f, 1.0f);
    }
    if (!timelines.visible.empty()) look.visible = timelines.visible.sample(time);
  }
}

}  // namespace

void AnimationState::apply(const RootTransform& root, Pose& out) const {
  const SkeletonData& skeleton = *skeleton_;
  // Kept between calls for its memory: a pose is worked out for every skeleton drawn, every frame.
  static thread_local std::vector<LocalBone> locals;
  locals.clear();
  for (const BoneData& bone : skeleton.bones) locals.push_back({bone.position, bone.rotation, bone.scale});
  out.parts.clear();
  for (const PartData& part : skeleton.parts) out.parts.push_back({part.color, part.visible});

  for (const Track& track : tracks_) {
    if (!track.current) continue;
    const float time = track.current->animationTime();
    applyBoneTimelines(skeleton, track.current->animation(), time, locals);
    applyPartTimelines(skeleton, track.current->animation(), time, out.parts);
  }

  out.skeleton = skeleton_;
  out.bones.resize(skeleton.bones.size());
  const BoneTransform rootTransform = BoneTransform::compose(root.position, root.rotation, root.scale);
  for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
    const LocalBone& local = locals[i];
    const int parent = skeleton.bones[i].parent;
    out.bones[i] = (parent < 0 ? rootTransform : out.bones[parent]) *
                   BoneTransform::compose(local.position, local.rotation, local.scale);
  }
}

Pose AnimationState::pose(const RootTransform& root) const {
  Pose out;
  apply(root, out);
  return out;
}

}  // namespace platform::animation
