#include "platform/headless/InputCapture.h"

#include "platform/Engine.h"
#include "platform/ui/UIEventSystem.h"

namespace platform {

namespace {
// What an input file can name; nothing beyond it reaches the game (see the input file in docs/runs.md).
constexpr int kMouseButtons = 3;
constexpr int kFingers = 10;
constexpr std::size_t kEventsAhead = 1024;  // room kept from the start, so that a run's presses rarely grow the list
}  // namespace

InputCapture::InputCapture(Engine& engine) : engine_(engine), frameBefore_(engine.clock().frameCount()) {
  events_.reserve(kEventsAhead);
  engine_.input().addListener(*this);
}

InputCapture::~InputCapture() { engine_.input().removeListener(*this); }

int InputCapture::framesRun() const { return engine_.clock().frameCount() - frameBefore_; }

// Fed between frames, an event belongs to the frame about to run.
InputCapture::Event InputCapture::next(Event::Kind kind) const {
  Event e;
  e.frame = framesRun() + 1;
  e.kind = kind;
  return e;
}

void InputCapture::keyFed(KeyCode code, bool down) {
  // A key without a name is bound to nothing and read by nothing: it cannot change the game.
  if (keyFromName(keyName(code)) != code) return;
  Event e = next(Event::Kind::Key);
  e.key = code;
  e.down = down;
  events_.push_back(e);
}

void InputCapture::mouseFed(int button, bool down, Vec2 position) {
  if (button < 0 || button >= kMouseButtons) return;
  Event e = next(Event::Kind::Mouse);
  e.index = button;
  e.down = down;
  e.position = position;
  events_.push_back(e);
}

void InputCapture::mouseMoved(Vec2 position) {
  // Only where the pointer is at the end of a run of moves matters.
  if (!events_.empty() && events_.back().kind == Event::Kind::MouseMove && events_.back().frame == next(Event::Kind::MouseMove).frame)
    events_.pop_back();
  Event e = next(Event::Kind::MouseMove);
  e.position = position;
  events_.push_back(e);
}

void InputCapture::touchFed(int fingerId, TouchPhase phase, Vec2 position) {
  if (fingerId < 0 || fingerId >= kFingers || phase == TouchPhase::Stationary) return;
  Event e = next(Event::Kind::Touch);
  e.index = fingerId;
  e.phase = phase;
  e.position = position;
  events_.push_back(e);
}

void InputCapture::padFed(GamepadButton button, bool down) {
  Event e = next(Event::Kind::Gamepad);
  e.pad = button;
  e.down = down;
  events_.push_back(e);
}

void InputCapture::wheelFed(float notches) {
  Event e = next(Event::Kind::Wheel);
  e.amount = notches;
  events_.push_back(e);
}

void InputCapture::virtualButtonFed(const std::string& name, bool down) {
  if (name.empty()) return;
  Event e = next(Event::Kind::Button);
  e.button = name;
  e.down = down;
  events_.push_back(e);
}

InputScript InputCapture::script(InputScript::Header header) const {
  const int frames = framesRun();
  // Input fed for a frame that never ran (the window closed in between) is not part of the run.
  std::vector<Event> ran;
  for (const Event& e : events_)
    if (e.frame <= frames) ran.push_back(e);
  if (frames > 0) header.frames = frames;
  header.window = UIEventSystem::of(engine_).windowSize();
  return InputScript(std::move(ran), std::move(header));
}

}  // namespace platform
