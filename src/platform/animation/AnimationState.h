#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Recycler.h"
#include "platform/animation/Pose.h"
#include "platform/animation/TrackEntry.h"

namespace platform::animation {

struct SkeletonData;

// Plays animations on one skeleton instance. Each track holds the entry playing now and the
// entries queued after it; higher tracks are applied over lower ones. Its memory, its lists' and its
// entries' come from the recycler: every dust puff of a level has a state of its own.
class AnimationState : public Recycled {
 public:
  static constexpr int kMaxTracks = 8;

  explicit AnimationState(std::shared_ptr<const SkeletonData> skeleton);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Replaces whatever plays or waits on `track`. Returns nullptr (and changes nothing) for an
  // unknown animation or a track outside 0 to kMaxTracks - 1.
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  // Queues after the last entry of `track`. With delay <= 0 it starts when that entry completes
  // (its duration, or the end of the loop under way); with delay > 0, that many seconds of the
  // entry before it after that one started. On an empty track it waits `delay` seconds.
  TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
  void clearTrack(int track);

  // Advances every track, then calls the listeners of the events passed. A listener may set
  // animations or even destroy this state.
  void update(float deltaSeconds);

  TrackEntry* current(int track) const;  // nullptr when nothing plays there

  // Whether an update would do no more than move the playing entries on: nobody listens to them and
  // nothing waits in a queue (an enemy's idle loop, a held pose).
  bool onlyMovesOn() const;
  // The same as `updates` calls of update(deltaSeconds) while onlyMovesOn() holds, to the bit.
  void moveOn(float deltaSeconds, std::uint64_t updates);

  // The current pose placed at `root`.
  void apply(const RootTransform& root, Pose& out) const;
  Pose pose(const RootTransform& root = {}) const;

  const SkeletonData& skeleton() const { return *skeleton_; }
  // Room for what an update tells listeners, and for a listener on each entry made so far: what a
  // copy's first animation with a listener (a dust puff's end) uses.
  void makeRoomForListeners();

 private:
  template <class T>
  using List = std::vector<T, Recycling<T>>;
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>, Recycling<std::shared_ptr<TrackEntry>>> queue;
    double idle = 0;  // seconds the empty track has waited for its first queued entry
  };
  struct Pending;

  std::shared_ptr<TrackEntry> makeEntry(int track, std::string_view name, bool loop);
  // Whether any entry playing or waiting has a listener: without one, passing events tells nobody.
  bool heard() const;
  // Moves the track on; what it passes goes to `pending` unless that is null.
  void advance(Track& track, double seconds, List<Pending>* pending);
  static void collectPassed(const std::shared_ptr<TrackEntry>& entry, double from, double to,
                            List<Pending>& pending);
  // Takes its own share of the liveness flag: the state may be gone when a listener returns.
  static void dispatch(const List<Pending>& pending, std::shared_ptr<bool> alive);

  std::shared_ptr<const SkeletonData> skeleton_;
  std::array<Track, kMaxTracks> tracks_;
  std::uint32_t busy_ = 0;  // a bit for each track with an entry playing or waiting
  std::shared_ptr<bool> alive_ = std::allocate_shared<bool>(Recycling<bool>{}, true);
  List<Pending> pending_;  // kept between updates for its memory
  // Every entry made: one held here only is no longer played, queued or told about, and is used
  // again, so setting and queueing animations allocates nothing once a few were made.
  List<std::shared_ptr<TrackEntry>> entries_;
  static constexpr int kSpareEntries = 4;
};

}  // namespace platform::animation
