#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FlatSet.h"
#include "platform/Math.h"

namespace platform {

// Key codes are the SDL key codes (printable keys are their lower-case character), so the SDL back
// end passes its events through unchanged and the headless back end names them.
using KeyCode = std::int32_t;
namespace keys {
inline constexpr KeyCode Space = ' ', Escape = 27, Return = '\r', Tab = '\t', Backspace = 8;
inline constexpr KeyCode R = 'r', T = 't', W = 'w';
inline constexpr KeyCode Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051, Up = 0x40000052;
inline constexpr KeyCode F11 = 0x40000044;
}  // namespace keys

// Key names as players and input files write them: "Space", "Up", "R", "]", "1", "Escape", "F11".
// Returns 0 for an unknown name. Letters are case-blind.
KeyCode keyFromName(std::string_view name);
std::string keyName(KeyCode code);

enum class GamepadButton : std::uint8_t { South, East, West, North, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight, LeftShoulder, RightShoulder };
// "south", "east", "west", "north", "start", "back", "dpup", "dpdown", "dpleft", "dpright", "leftshoulder",
// "rightshoulder"; nothing for another name.
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
// Every name, for messages: "\"south\", \"east\", ... or \"rightshoulder\"".
std::string gamepadButtonNames();
const char* gamepadButtonName(GamepadButton button);
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };
const char* touchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  Vec2 position;  // logical screen pixels, origin top left
  TouchPhase phase = TouchPhase::Began;
  bool endsNextFrame = false;  // a tap that began and ended within one frame still shows its began phase
};

// Told of every input a back end feeds, in the order it comes, so that a run can be recorded. A
// release of everything (a lost focus) is told as one release per key, button and finger held.
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void keyFed(KeyCode code, bool down) = 0;
  virtual void mouseFed(int button, bool down, Vec2 position) = 0;
  virtual void mouseMoved(Vec2 position) = 0;
  virtual void touchFed(int fingerId, TouchPhase phase, Vec2 position) = 0;
  virtual void padFed(GamepadButton button, bool down) = 0;
  virtual void wheelFed(float notches) = 0;
  virtual void virtualButtonFed(const std::string& name, bool down) = 0;
};

// The input state of one frame, fed by a back end (SDL events or an input file) before the frame
// runs. "Down" means it went down during this frame; "held" that it is down now.
class Input {
 public:
  Input();

  bool getKey(KeyCode code) const { return held_.count(code) > 0; }
  bool getKeyDown(KeyCode code) const { return down_.count(code) > 0; }
  bool getKeyUp(KeyCode code) const { return up_.count(code) > 0; }
  bool getKey(std::string_view name) const { return getKey(keyFromName(name)); }
  bool getKeyDown(std::string_view name) const { return getKeyDown(keyFromName(name)); }

  // Named buttons ("Jump"): any bound key or gamepad button.
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  void bindButton(const std::string& name, std::vector<KeyCode> keyCodes, std::vector<GamepadButton> pads);
  const std::vector<KeyCode>& buttonKeys(const std::string& name) const;
  bool hasButton(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }

  bool getMouseButton(int button) const { return mouseHeld_.count(button) > 0; }
  bool getMouseButtonDown(int button) const { return mouseDown_.count(button) > 0; }
  bool getMouseButtonUp(int button) const { return mouseUp_.count(button) > 0; }
  Vec2 mousePosition() const { return mousePosition_; }
  // How far the mouse wheel turned in this frame, in notches: positive away from the player (up).
  float mouseWheel() const { return wheel_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }

  bool gamepadButton(GamepadButton b) const { return padHeld_.count(b) > 0; }
  bool gamepadButtonDown(GamepadButton b) const { return padDown_.count(b) > 0; }

  // Feeding, by the back ends. beginFrame ages the last frame's state; events follow.
  void beginFrame();
  void pressKey(KeyCode code);
  void releaseKey(KeyCode code);
  void pressMouse(int button, Vec2 position);
  void releaseMouse(int button, Vec2 position);
  void moveMouse(Vec2 position);
  void turnWheel(float notches);
  void touchBegan(int fingerId, Vec2 position);
  void touchMoved(int fingerId, Vec2 position);
  void touchEnded(int fingerId, Vec2 position, bool canceled = false);
  // A named button held down by itself, as scripted input does it.
  void pressVirtualButton(const std::string& name);
  void releaseVirtualButton(const std::string& name);
  void pressPad(GamepadButton b);
  void releasePad(GamepadButton b);
  // Everything up, as when the window loses focus.
  void releaseAll();
  // Listeners are told in the order they were added; each must be removed before it goes away.
  void addListener(InputListener& listener) { listeners_.push_back(&listener); }
  void removeListener(InputListener& listener) { std::erase(listeners_, &listener); }

 private:
  struct Binding {
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> pads;
  };
  Touch* findTouch(int fingerId);

  FlatSet<KeyCode> held_, down_, up_;
  FlatSet<int> mouseHeld_, mouseDown_, mouseUp_;
  FlatSet<GamepadButton> padHeld_, padDown_;
  FlatSet<std::string> virtualHeld_, virtualDown_;
  Vec2 mousePosition_;
  float wheel_ = 0;
  std::vector<Touch> touches_;
  std::map<std::string, Binding, std::less<>> buttons_;
  std::vector<InputListener*> listeners_;
};

}  // namespace platform
