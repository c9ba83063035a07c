#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/headless/InputCapture.h"
#include "progress/GhostTrack.h"

namespace game {

// Records a practice level from the moment it is made: the input of every frame, as `--record` does,
// and the runner as it is drawn after every physics step of the attempt under way (a retry starts the
// steps again). When the end screen shows, the run is kept as the level's ghost if it took more coins
// than the ghost kept, or if no ghost of this version of the level is kept.
class PracticeRecorder : public platform::Component {
 public:
  static void declare(platform::ComponentDecl<PracticeRecorder>& d);

  // Steps of the attempt so far (for tests).
  const GhostTrack& track() const { return track_; }
  bool kept() const { return kept_; }

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  void attemptStarts();
  void recordStep();
  void keepIfBest();

  std::unique_ptr<platform::InputCapture> capture_;
  platform::InputScript::Header header_;
  std::string scene_;
  GhostTrack track_;
  int stepsSinceStart_ = 0;
  bool tooLong_ = false;
  bool kept_ = false;
};

}  // namespace game
