#include "app/InputRecorder.h"

#include <unistd.h>

#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/ui/UIEventSystem.h"

namespace app {

namespace {
// What an input file can name; nothing beyond it reaches the game (see the input file in docs/runs.md).
constexpr int kMouseButtons = 3;
constexpr int kFingers = 10;
}  // namespace

InputRecorder::InputRecorder(platform::Engine& engine, std::filesystem::path file, platform::InputScript::Header header)
    : engine_(engine), file_(std::move(file)), header_(std::move(header)) {
  // Refused at once rather than after a whole session of play.
  const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(dir) || ::access(dir.c_str(), W_OK) != 0)
    throw platform::OutputFailure("--record " + file_.string() + ": the folder " + dir.string() + " cannot be written to");
  if (std::string why = platform::whyNotWritable(file_); !why.empty())
    throw platform::OutputFailure("--record " + file_.string() + ": " + why);
  engine_.input().setListener(this);
}

InputRecorder::~InputRecorder() { engine_.input().setListener(nullptr); }

// Fed between frames, an event belongs to the frame about to run.
InputRecorder::Event InputRecorder::next(Event::Kind kind) const {
  Event e;
  e.frame = engine_.clock().frameCount() + 1;
  e.kind = kind;
  return e;
}

void InputRecorder::keyFed(platform::KeyCode code, bool down) {
  // A key without a name is bound to nothing and read by nothing: it cannot change the game.
  if (platform::keyFromName(platform::keyName(code)) != code) return;
  Event e = next(Event::Kind::Key);
  e.key = code;
  e.down = down;
  events_.push_back(e);
}

void InputRecorder::mouseFed(int button, bool down, platform::Vec2 position) {
  if (button < 0 || button >= kMouseButtons) return;
  Event e = next(Event::Kind::Mouse);
  e.index = button;
  e.down = down;
  e.position = position;
  events_.push_back(e);
}

void InputRecorder::mouseMoved(platform::Vec2 position) {
  // Only where the pointer is at the end of a run of moves matters.
  if (!events_.empty() && events_.back().kind == Event::Kind::MouseMove && events_.back().frame == next(Event::Kind::MouseMove).frame)
    events_.pop_back();
  Event e = next(Event::Kind::MouseMove);
  e.position = position;
  events_.push_back(e);
}

void InputRecorder::touchFed(int fingerId, platform::TouchPhase phase, platform::Vec2 position) {
  if (fingerId < 0 || fingerId >= kFingers || phase == platform::TouchPhase::Stationary) return;
  Event e = next(Event::Kind::Touch);
  e.index = fingerId;
  e.phase = phase;
  e.position = position;
  events_.push_back(e);
}

void InputRecorder::padFed(platform::GamepadButton button, bool down) {
  Event e = next(Event::Kind::Gamepad);
  e.pad = button;
  e.down = down;
  events_.push_back(e);
}

void InputRecorder::wheelFed(float notches) {
  Event e = next(Event::Kind::Wheel);
  e.amount = notches;
  events_.push_back(e);
}

void InputRecorder::virtualButtonFed(const std::string& name, bool down) {
  if (name.empty()) return;
  Event e = next(Event::Kind::Button);
  e.button = name;
  e.down = down;
  events_.push_back(e);
}

void InputRecorder::save() {
  const int frames = engine_.clock().frameCount();
  // Input fed for a frame that never ran (the window closed in between) is not part of the run.
  std::vector<Event> ran;
  for (const Event& e : events_)
    if (e.frame <= frames) ran.push_back(e);
  platform::InputScript::Header header = header_;
  if (frames > 0) header.frames = frames;
  header.window = platform::UIEventSystem::of(engine_).windowSize();
  platform::InputScript(std::move(ran), std::move(header)).save(file_);
}

}  // namespace app
