#pragma once
#include <cstdint>

namespace platform::sdl {

// Real frame lengths from SDL's performance counter, and sleeping out the rest of a frame when the
// display does not pace the game itself.
class FramePacer {
 public:
  // A stall (a dragged window, a breakpoint) counts as this much at most, so the game does not leap.
  static constexpr double kLongestFrame = 0.1;

  FramePacer();

  // Seconds since the last call (the first call: one frame at 60 a second), at most kLongestFrame.
  double nextDelta();
  // The length of the frame that the last nextDelta() ended, in seconds, not capped.
  double lastLength() const { return lastLength_; }
  // Seconds since the last nextDelta().
  double sinceFrameStart() const;
  // Sleeps until the next frame of `period` seconds is due. The frames are due on a steady beat, one
  // `period` after the other, so a sleep that ends a little late shortens the next one instead of
  // slowing the game down; a frame later than a whole period starts the beat again. Nothing spins:
  // the thread sleeps all the time it waits.
  void waitOut(double period);

  // The length of a frame at the game's wished-for rate (-1 or 0: 60 a second).
  static double periodFor(int targetFrameRate);

 private:
  std::uint64_t ticks(double seconds) const;

  std::uint64_t frequency_;
  std::uint64_t frameStart_;
  double lastLength_ = 0;
  std::uint64_t due_ = 0;  // when the frame after this one should start; 0 before the first wait
  bool first_ = true;
};

}  // namespace platform::sdl
