#pragma once
#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/Input.h"
#include "platform/Math.h"

namespace platform::sdl {

// Passes SDL's input events to the engine's Input: keys (SDL key codes are the game's, repeats are
// dropped), mouse buttons (left 0, right 1, middle 2) and motion in window pixels, touch fingers
// (numbered 0 to 9 as they arrive, in window pixels; the mouse events SDL makes up from touches
// are dropped), and game controllers, opened as they are plugged in.
class SdlInput {
 public:
  static constexpr int kMaxFingers = 10;

  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Touch positions come as fractions of the window; this is what they are fractions of.
  void setWindowSize(Vec2 size) { windowSize_ = size; }
  // Feeds one event to `input`; returns false for events that are not input.
  bool handle(const SDL_Event& event, Input& input);
  // Everything up at once, as when the window loses focus (the releases would never arrive).
  void releaseAll(Input& input);

 private:
  using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;

  void fingerDown(const SDL_TouchFingerEvent& e, Input& input);
  void fingerMoved(const SDL_TouchFingerEvent& e, Input& input);
  void fingerUp(const SDL_TouchFingerEvent& e, Input& input);
  std::optional<int> fingerIndex(const SDL_TouchFingerEvent& e) const;
  Vec2 fingerPosition(const SDL_TouchFingerEvent& e) const;
  void controllerButton(SDL_JoystickID pad, Uint8 button, bool down, Input& input);
  void controllerAdded(int deviceIndex);
  void controllerRemoved(SDL_JoystickID pad, Input& input);
  bool heldByAnyPad(GamepadButton button) const;

  Vec2 windowSize_{1280, 720};
  std::array<std::optional<FingerKey>, kMaxFingers> fingers_{};
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_JoystickID, std::set<GamepadButton>> held_;  // by controller, so two pads share a button
};

}  // namespace platform::sdl
