#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Input.h"

namespace platform {

// Scripted input for headless runs: events by frame number (frames count from 1), read from a JSON
// list such as
//   [{"frame": 30, "button": "Jump", "state": "down"}, {"frame": 42, "button": "Jump", "state": "up"},
//    {"frame": 50, "key": "R", "state": "down"}, {"frame": 60, "touch": 0, "phase": "began", "x": 640, "y": 360},
//    {"frame": 70, "mouse": 0, "state": "down", "x": 640, "y": 360}, {"frame": 80, "gamepad": "south", "state": "down"}]
// or, as a recording writes it, an object that also says how the run was started:
//   {"scene": "Level-1", "seed": 7, "frames": 900, "window": [1280, 720], "events": [...]}
// docs/runs.md describes the format.
class InputScript {
 public:
  // How the recorded run was started; what the file leaves out is up to the command line.
  struct Header {
    std::string scene;
    std::optional<std::uint64_t> seed;
    std::optional<int> frames;
    std::optional<Vec2> window;  // the size in pixels of the view the pointer positions are in
    bool dev = false;
    bool p2e = false;
    bool practice = false;  // the scene was played as practice of its level
    std::optional<int> assist;  // the game's speed in per cent (1 to 100), when it was not 100
    // What the game keeps of the run beside its input (its runner drawn step by step, for a practice
    // ghost), in the game's own form; null when there is none. Replaying the run leaves it alone.
    nlohmann::json ghost;
  };

  // Kept small, since a long recording holds many (at most 64 bytes each, with the button's name held
  // in place when it is short, as "Jump" is).
  struct Event {
    int frame = 0;
    // MouseMove: the pointer went to `position` with no button changing. Wheel: the mouse wheel turned
    // by `amount` notches (at `position`, when `moves`).
    KeyCode key = 0;
    int index = 0;  // touch finger or mouse button
    enum class Kind : std::uint8_t { Button, Key, Touch, Mouse, MouseMove, Gamepad, Wheel } kind = Kind::Key;
    GamepadButton pad = GamepadButton::South;
    TouchPhase phase = TouchPhase::Began;
    bool down = true;
    Vec2 position;
    float amount = 0;
    bool moves = false;
    std::string button;
  };
  static constexpr std::size_t kMostBytesAnEvent = 64;

  InputScript() = default;
  // Events in any order of frames; within a frame they keep the order given.
  explicit InputScript(std::vector<Event> events) : InputScript(std::move(events), Header()) {}
  InputScript(std::vector<Event> events, Header header);
  // Throws ContentFailure listing every bad event. With `bindings`, a "button" event must name one of
  // its buttons.
  static InputScript load(const std::filesystem::path& file, const Input* bindings = nullptr);

  // Feeds the events of `frame` into the input state (after Input::beginFrame).
  void apply(int frame, Input& input) const;
  const std::vector<Event>& events() const { return events_; }
  const Header& header() const { return header_; }

  // The file's text in the recorded form: the header, then one event a line.
  std::string toJsonText() const;
  // Writes it so that a crash leaves the old file or the new one; throws OutputFailure.
  void save(const std::filesystem::path& file) const;

 private:
  void sortByFrame();
  static InputScript read(const std::filesystem::path& file, const Input* bindings);

  std::vector<Event> events_;  // sorted by frame, file order within a frame
  Header header_;
};

static_assert(sizeof(InputScript::Event) <= InputScript::kMostBytesAnEvent, "an input event grew past its size");

}  // namespace platform
