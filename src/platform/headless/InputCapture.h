#pragma once
#include <vector>

#include "platform/Input.h"
#include "platform/headless/InputScript.h"

namespace platform {

class Engine;

// Listens to what a back end feeds the engine's input from now on and keeps it as input-file events,
// each stamped with the frame it is fed for, counted as an input file counts them: the first frame run
// after the capture began is frame 1. A recording of the whole run (`--record`) and of one practice
// level alike.
class InputCapture : public InputListener {
 public:
  explicit InputCapture(Engine& engine);
  ~InputCapture() override;
  InputCapture(const InputCapture&) = delete;
  InputCapture& operator=(const InputCapture&) = delete;

  // Frames run since the capture began.
  int framesRun() const;
  // The recording of those frames: `header` with the frames run and the size of the view pointer
  // positions are in, and the events fed for them (not those fed for a frame that has not run yet).
  InputScript script(InputScript::Header header) const;

  void keyFed(KeyCode code, bool down) override;
  void mouseFed(int button, bool down, Vec2 position) override;
  void mouseMoved(Vec2 position) override;
  void touchFed(int fingerId, TouchPhase phase, Vec2 position) override;
  void padFed(GamepadButton button, bool down) override;
  void wheelFed(float notches) override;
  void virtualButtonFed(const std::string& name, bool down) override;

 private:
  using Event = InputScript::Event;
  Event next(Event::Kind kind) const;

  Engine& engine_;
  int frameBefore_;  // the engine's frame count when the capture began
  std::vector<Event> events_;
};

}  // namespace platform
