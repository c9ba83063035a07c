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
// dropped), mouse buttons (left 0, right 1, middle 2) and motion in pixels drawn into, touch fingers
// (numbered 0 to 9 as they arrive, in the same pixels; the mouse events SDL makes up from touches
// are dropped), and game controllers, opened as they are plugged in.
class SdlInput {
 public:
  static constexpr int kMaxFingers = 10;

  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The window's size in the units of SDL's mouse positions and the size in pixels drawn into (the
  // two differ on a high-density screen): positions go to the engine in pixels drawn into.
  void setSizes(Vec2 windowSize, Vec2 outputSize) {
    windowSize_ = windowSize;
    outputSize_ = outputSize;
  }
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

  Vec2 mousePixels(Sint32 x, Sint32 y) const;

  Vec2 windowSize_{1280, 720};
  Vec2 outputSize_{1280, 720};
  std::array<std::optional<FingerKey>, kMaxFingers> fingers_{};
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_JoystickID, std::set<GamepadButton>> held_;  // by controller, so two pads share a button
};

}  // namespace platform::sdl
