#include "platform/TransformDriver.h"

#include "platform/Engine.h"

namespace platform {

void TransformDriver::start() {
  started_ = true;
  beginDriving();
}

void TransformDriver::onEnable() {
  if (started_) beginDriving();  // the first time, it begins with its first frame
}

void TransformDriver::onDisable() {
  if (!onDemand_) return;
  settleTransform();  // the transform stays as its last frame tick left it
  gameObject().setTransformSource(nullptr);
  onDemand_ = false;
}

void TransformDriver::update() { drive(engine().clock().time()); }

// From now on the frame ticks would call it: from this round if the round has not reached it yet,
// else from the next.
void TransformDriver::beginDriving() {
  GameObject& o = gameObject();
  if (o.hasCollidersBelow() || (o.transformSource() && o.transformSource() != this)) return driveEveryFrame();
  const Engine::UpdateRound passed = engine().updateRoundAt(creationOrder());
  firstRound_ = passed.number + 1;
  settledRound_ = passed.number;
  onDemand_ = true;
  o.setTransformSource(this);
  pauseUpdates(true);
}

void TransformDriver::driveEveryFrame() {
  if (onDemand_) {
    settleTransform();
    gameObject().setTransformSource(nullptr);
    onDemand_ = false;
  }
  pauseUpdates(false);
}

void TransformDriver::settleTransform() {
  const Engine::UpdateRound due = engine().updateRoundAt(creationOrder());
  if (due.number < firstRound_ || due.number <= settledRound_) return;
  settledRound_ = due.number;
  drive(due.time);
}

void TransformDriver::collidersBelow() { driveEveryFrame(); }

}  // namespace platform
