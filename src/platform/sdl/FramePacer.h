#pragma once
#include <cstdint>

namespace platform::sdl {

// Real frame lengths from SDL's performance counter, and waiting out the rest of a frame when the
// display does not pace the game itself.
class FramePacer {
 public:
  // A stall (a dragged window, a breakpoint) counts as this much at most, so the game does not leap.
  static constexpr double kLongestFrame = 0.1;

  FramePacer();

  // Seconds since the last call (the first call: one frame at 60 a second), at most kLongestFrame.
  double nextDelta();
  // Seconds since the last nextDelta().
  double sinceFrameStart() const;
  // Waits until `period` seconds have passed since the last nextDelta(): sleeps most of the time and
  // watches the counter for the last moment, which sleeping would overshoot.
  void waitOut(double period) const;

  // The length of a frame at the game's wished-for rate (-1 or 0: 60 a second).
  static double periodFor(int targetFrameRate);

 private:
  std::uint64_t frequency_;
  std::uint64_t frameStart_;
  bool first_ = true;
};

}  // namespace platform::sdl
