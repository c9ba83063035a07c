#pragma once
#include <optional>

namespace platform {
class Clock;
}

namespace platform::sdl {

// What losing the window's focus does until the in-play pause menu takes it over: game time stops
// (time scale 0) and comes back at the scale it had when the focus returns.
class FocusPause {
 public:
  explicit FocusPause(Clock& clock) : clock_(&clock) {}
  void operator()(bool focused);

 private:
  Clock* clock_;
  std::optional<float> scaleBefore_;
};

}  // namespace platform::sdl
