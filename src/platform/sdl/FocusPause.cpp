#include "platform/sdl/FocusPause.h"

#include "platform/Clock.h"

namespace platform::sdl {

void FocusPause::operator()(bool focused) {
  if (!focused) {
    // A second loss without a return in between must not take 0 for the scale to come back to.
    if (!scaleBefore_) scaleBefore_ = clock_->timeScale();
    clock_->setTimeScale(0);
  } else if (scaleBefore_) {
    clock_->setTimeScale(*scaleBefore_);
    scaleBefore_.reset();
  }
}

}  // namespace platform::sdl
