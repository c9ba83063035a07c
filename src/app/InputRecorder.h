#pragma once
#include <filesystem>
#include <vector>

#include "platform/Input.h"
#include "platform/headless/InputScript.h"

namespace platform {
class Engine;
}

namespace app {

// Records what a run's back end feeds into the engine's input (`--record FILE`), stamped with the
// frame it is fed for, and writes it as an input file that starts the same game again: the scene,
// the seed, the frames run and the size of the view pointer positions are in.
class InputRecorder : public platform::InputListener {
 public:
  // Listens from now on. Throws platform::OutputFailure when `file` could not be written.
  InputRecorder(platform::Engine& engine, std::filesystem::path file, platform::InputScript::Header header);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Writes the file with the frames run so far; throws platform::OutputFailure when it cannot.
  void save();

  void keyFed(platform::KeyCode code, bool down) override;
  void mouseFed(int button, bool down, platform::Vec2 position) override;
  void mouseMoved(platform::Vec2 position) override;
  void touchFed(int fingerId, platform::TouchPhase phase, platform::Vec2 position) override;
  void padFed(platform::GamepadButton button, bool down) override;
  void wheelFed(float notches) override;
  void virtualButtonFed(const std::string& name, bool down) override;

 private:
  using Event = platform::InputScript::Event;
  Event next(Event::Kind kind) const;

  platform::Engine& engine_;
  std::filesystem::path file_;
  platform::InputScript::Header header_;
  std::vector<Event> events_;
};

}  // namespace app
