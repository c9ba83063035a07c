#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace platform::sdl {

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()), frameStart_(SDL_GetPerformanceCounter()) {}

double FramePacer::periodFor(int targetFrameRate) { return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60); }

double FramePacer::nextDelta() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double delta = first_ ? periodFor(60) : static_cast<double>(now - frameStart_) / static_cast<double>(frequency_);
  first_ = false;
  frameStart_ = now;
  return std::min(delta, kLongestFrame);
}

double FramePacer::sinceFrameStart() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / static_cast<double>(frequency_);
}

void FramePacer::waitOut(double period) const {
  constexpr double kSpinTime = 0.002;  // SDL_Delay may oversleep by about a millisecond
  double left = period - sinceFrameStart();
  if (left > kSpinTime) SDL_Delay(static_cast<Uint32>((left - kSpinTime) * 1000.0));
  while (sinceFrameStart() < period) {
  }
}

}  // namespace platform::sdl
