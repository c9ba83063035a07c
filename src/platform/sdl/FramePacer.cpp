#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform::sdl {

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()), frameStart_(SDL_GetPerformanceCounter()) {}

double FramePacer::periodFor(int targetFrameRate) { return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60); }

double FramePacer::nextDelta() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  lastLength_ = first_ ? periodFor(60) : static_cast<double>(now - frameStart_) / static_cast<double>(frequency_);
  first_ = false;
  frameStart_ = now;
  return std::min(lastLength_, kLongestFrame);
}

double FramePacer::sinceFrameStart() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / static_cast<double>(frequency_);
}

std::uint64_t FramePacer::ticks(double seconds) const {
  return static_cast<std::uint64_t>(seconds * static_cast<double>(frequency_));
}

void FramePacer::waitOut(double period) {
  const std::uint64_t beat = ticks(period);
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // Keep to the beat while this frame began within a period of it; a longer frame begins a new one.
  const bool onBeat = due_ != 0 && frameStart_ + beat >= due_ && frameStart_ <= due_ + beat;
  due_ = onBeat ? due_ + beat : frameStart_ + beat;
  if (now >= due_) return;
  // The system's sleep ends a few tens of microseconds late at most; the beat absorbs that.
  std::this_thread::sleep_for(std::chrono::duration<double>(static_cast<double>(due_ - now) / static_cast<double>(frequency_)));
}

}  // namespace platform::sdl
