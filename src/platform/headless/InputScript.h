#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace platform {

// Scripted input for headless runs: events by frame number (frames count from 1), read from a JSON
// list such as
//   [{"frame": 30, "button": "Jump", "state": "down"}, {"frame": 42, "button": "Jump", "state": "up"},
//    {"frame": 50, "key": "R", "state": "down"}, {"frame": 60, "touch": 0, "phase": "began", "x": 640, "y": 360},
//    {"frame": 70, "mouse": 0, "state": "down", "x": 640, "y": 360}, {"frame": 80, "gamepad": "south", "state": "down"}]
// The README describes the format.
class InputScript {
 public:
  struct Event {
    int frame = 0;
    enum class Kind { Button, Key, Touch, Mouse, Gamepad } kind = Kind::Key;
    std::string button;
    KeyCode key = 0;
    int index = 0;  // touch finger or mouse button
    GamepadButton pad = GamepadButton::South;
    bool down = true;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
  };

  InputScript() = default;
  // Throws ContentFailure listing every bad event. With `bindings`, a "button" event must name one of
  // its buttons.
  static InputScript load(const std::filesystem::path& file, const Input* bindings = nullptr);

  // Feeds the events of `frame` into the input state (after Input::beginFrame).
  void apply(int frame, Input& input) const;
  const std::vector<Event>& events() const { return events_; }

 private:
  static InputScript read(const std::filesystem::path& file, const Input* bindings);

  std::vector<Event> events_;  // sorted by frame, file order within a frame
};

}  // namespace platform
