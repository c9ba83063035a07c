/*
 * Turns SDL's keyboard, mouse, touch and game controller events into calls on the game's Input.
 * Events enter through handle, which passes fingers and controllers on to helpers that keep state
 * between events: which finger holds which small number, which controllers are open, and which
 * buttons each one holds down. Positions are scaled to output pixels on the way. Several pads act
 * as one, so a button counts as held while at least one pad holds it.
 */
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

namespace {

// Not simply SDL's number less one: SDL counts the middle button as 2 and the right as 3, while
// here right is 1 and middle is 2.
std::optional<int> mouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return std::nullopt;
  }
}

// Face buttons go by position, so SDL's A, the bottom one, becomes South. Buttons without a case,
// such as the stick clicks, give nullopt and are dropped by controllerButton.
std::optional<GamepadButton> padButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    default: return std::nullopt;
  }
}

}  // namespace

SdlInput::~SdlInput() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

// True means the event is of a kind dealt with here, even when it changed nothing, as with a key
// repeat or an unmapped mouse button.
bool SdlInput::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat && e.key.keysym.sym != SDLK_UNKNOWN) input.pressKey(e.key.keysym.sym);
      return true;
    case SDL_KEYUP:
      if (e.key.keysym.sym != SDLK_UNKNOWN) input.releaseKey(e.key.keysym.sym);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
      if (auto b = mouseButton(e.button.button)) {
        if (e.type == SDL_MOUSEBUTTONDOWN)
          input.pressMouse(*b, mousePixels(e.button.x, e.button.y));
        else
          input.releaseMouse(*b, mousePixels(e.button.x, e.button.y));
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.moveMouse(mousePixels(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        const float notches = e.wheel.preciseY;
        // SDL turns the sign round for a flipped wheel, so it is turned back: 0.5 flipped is
        // passed on as -0.5.
        if (notches != 0) input.turnWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      }
      return true;
    case SDL_FINGERDOWN: fingerDown(e.tfinger, input); return true;
    case SDL_FINGERMOTION: fingerMoved(e.tfinger, input); return true;
    case SDL_FINGERUP: fingerUp(e.tfinger, input); return true;
    case SDL_CONTROLLERDEVICEADDED: controllerAdded(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(e.cdevice.which, input); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      controllerButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, input);
      return true;
    default: return false;
  }
}

// SDL gives finger positions as fractions of the window: 0.5 across an output 1920 wide is pixel
// 960.
Vec2 SdlInput::fingerPosition(const SDL_TouchFingerEvent& e) const {
  return {e.x * outputSize_.x, e.y * outputSize_.y};
}

// Mouse events come in window units, which differ from pixels on high-density displays: with a
// window 800 wide and an output of 1600, x = 100 becomes 200. A window size of zero leaves the
// scale at 1 rather than dividing by it.
Vec2 SdlInput::mousePixels(Sint32 x, Sint32 y) const {
  const float sx = windowSize_.x > 0 ? outputSize_.x / windowSize_.x : 1;
  const float sy = windowSize_.y > 0 ? outputSize_.y / windowSize_.y : 1;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

std::optional<int> SdlInput::fingerIndex(const SDL_TouchFingerEvent& e) const {
  const FingerKey key{e.touchId, e.fingerId};
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == key) return i;
  return std::nullopt;
}

void SdlInput::fingerDown(const SDL_TouchFingerEvent& e, Input& input) {
  // A second down for a finger already followed must not take another number.
  if (fingerIndex(e)) return;
  // The lowest number that is free, also in the game's view: a tap that ended this frame is
  // still shown there until the next one.
  auto inUse = [&input](int index) {
    for (int t = 0; t < input.touchCount(); ++t) {
      const Touch& touch = input.getTouch(t);
      if (touch.fingerId == index && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
        return true;
    }
    return false;
  };
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingers_[i] || inUse(i)) continue;
    fingers_[i] = FingerKey{e.touchId, e.fingerId};
    input.touchBegan(i, fingerPosition(e));
    return;
  }
  // An eleventh finger is not followed.
}

void SdlInput::fingerMoved(const SDL_TouchFingerEvent& e, Input& input) {
  if (auto index = fingerIndex(e)) input.touchMoved(*index, fingerPosition(e));
}

void SdlInput::fingerUp(const SDL_TouchFingerEvent& e, Input& input) {
  if (auto index = fingerIndex(e)) {
    input.touchEnded(*index, fingerPosition(e));
    fingers_[*index].reset();
  }
}

void SdlInput::controllerAdded(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // An added event carries a device index, but removal and button events carry the instance id, so
  // the map is keyed by the latter.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (controllers_.count(id)) {
    SDL_GameControllerClose(controller);  // already open: SDL reports pads present at start-up too
    return;
  }
  controllers_[id] = controller;
}

void SdlInput::controllerRemoved(SDL_JoystickID pad, Input& input) {
  // What an unplugged pad was holding is let go, unless another pad holds it too.
  if (auto it = held_.find(pad); it != held_.end()) {
    const std::set<GamepadButton> buttons = std::move(it->second);
    // Erased before the loop, so that heldByAnyPad sees only the other pads.
    held_.erase(it);
    for (GamepadButton b : buttons)
      if (!heldByAnyPad(b)) input.releasePad(b);
  }
  if (auto it = controllers_.find(pad); it != controllers_.end()) {
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
  }
}

bool SdlInput::heldByAnyPad(GamepadButton button) const {
  for (const auto& [id, buttons] : held_)
    if (buttons.count(button)) return true;
  return false;
}

void SdlInput::controllerButton(SDL_JoystickID pad, Uint8 sdlButton, bool down, Input& input) {
  auto button = padButton(sdlButton);
  if (!button) return;
  if (down) {
    // Asked before the insert below, which would make the answer true every time.
    const bool wasHeld = heldByAnyPad(*button);
    if (held_[pad].insert(*button).second && !wasHeld) input.pressPad(*button);
  } else if (held_[pad].erase(*button) && !heldByAnyPad(*button)) {
    // Reached only when this pad was recorded as holding the button, so an up that arrives after
    // releaseAll does nothing.
    input.releasePad(*button);
  }
}

// Controllers stay open, but a finger still on the screen is ignored until it goes down anew.
void SdlInput::releaseAll(Input& input) {
  input.releaseAll();
  fingers_.fill(std::nullopt);
  held_.clear();
}

}  // namespace platform::sdl
