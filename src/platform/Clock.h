#pragma once
#include <functional>

namespace platform {

// The game clock. Scaled time stands still at time scale 0; unscaled (real) time always runs.
// Inside a physics step, time() reads the physics clock and deltaTime() the step length, so that
// code run from a physics step sees the step's own time. An assist factor (1 unless the player asks
// for a slower game) multiplies the time scale the game sets: every rule keeps its own game-time
// numbers and timeScale() reads what the game set.
class Clock {
 public:
  double time() const { return inPhysicsStep_ ? physicsTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const {
    return static_cast<float>(inPhysicsStep_ ? fixedDeltaTime_ : frameDelta_ * timeScale_ * assist_);
  }
  float unscaledDeltaTime() const { return static_cast<float>(frameDelta_); }
  float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
  float timeScale() const { return timeScale_; }
  float assist() const { return assist_; }
  int frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  void setTimeScale(float scale) {
    const float before = timeScale_;
    timeScale_ = scale < 0 ? 0 : scale;
    if (timeScale_ != before && scaleChanged_) scaleChanged_();
  }
  // From 0 (exclusive) to 1: the game runs at this share of its speed.
  void setAssist(float factor) {
    const float before = assist_;
    assist_ = factor <= 0 || factor > 1 ? 1 : factor;
    if (assist_ != before && scaleChanged_) scaleChanged_();
  }
  // Told of every change of the time scale (or the assist), at once: the engine's coasting components catch up on it.
  void onTimeScaleChange(std::function<void()> listener) { scaleChanged_ = std::move(listener); }
  void setFixedDeltaTime(double seconds) { fixedDeltaTime_ = seconds; }
  // What the game asks for; the back end paces frames by it (-1: the display's own rate).
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Driven by the engine's frame loop.
  void beginFrame(double realDelta) {
    frameDelta_ = realDelta;
    unscaledTime_ += realDelta;
    time_ += realDelta * timeScale_ * assist_;
    ++frameCount_;
  }
  // The physics clock follows scaled time in whole steps; a step is due while it lags a step behind.
  bool physicsStepDue() const { return physicsTime_ + fixedDeltaTime_ <= time_ + 1e-9; }
  void beginPhysicsStep() {
    physicsTime_ += fixedDeltaTime_;
    inPhysicsStep_ = true;
  }
  void endPhysicsStep() { inPhysicsStep_ = false; }
  // After a stall, drops the steps that could not be run so they do not pile up.
  void dropLaggingPhysicsSteps() {
    while (physicsStepDue()) physicsTime_ += fixedDeltaTime_;
  }
  double physicsTime() const { return physicsTime_; }
  // Drops the part of a physics step under way, so that the frames from now on run their steps as the
  // frames of a run started now do: a level recorded from here replays step for step from its start.
  void alignPhysicsWithTime() { physicsTime_ = time_; }

 private:
  double time_ = 0;
  double physicsTime_ = 0;
  double unscaledTime_ = 0;
  double frameDelta_ = 0;
  double fixedDeltaTime_ = 1.0 / 60.0;
  float timeScale_ = 1;
  float assist_ = 1;
  int frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inPhysicsStep_ = false;
  std::function<void()> scaleChanged_;
};

}  // namespace platform
