// Writing input files in the recorded form, which InputScript::load reads back.
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/headless/InputScript.h"

namespace platform {

namespace {

using nlohmann::ordered_json;

const char* stateName(bool down) { return down ? "down" : "up"; }

void addPosition(ordered_json& j, Vec2 p) {
  // Widened to double, a float prints in full and reads back to the same float.
  j["x"] = static_cast<double>(p.x);
  j["y"] = static_cast<double>(p.y);
}

ordered_json eventJson(const InputScript::Event& e) {
  using Kind = InputScript::Event::Kind;
  ordered_json j;
  j["frame"] = e.frame;
  switch (e.kind) {
    case Kind::Button:
      j["button"] = e.button;
      j["state"] = stateName(e.down);
      break;
    case Kind::Key:
      j["key"] = keyName(e.key);
      j["state"] = stateName(e.down);
      break;
    case Kind::Gamepad:
      j["gamepad"] = gamepadButtonName(e.pad);
      j["state"] = stateName(e.down);
      break;
    case Kind::Mouse:
    case Kind::MouseMove:
      j["mouse"] = e.index;
      j["state"] = e.kind == Kind::MouseMove ? "moved" : stateName(e.down);
      addPosition(j, e.position);
      break;
    case Kind::Wheel:
      j["wheel"] = static_cast<double>(e.amount);
      if (e.moves) addPosition(j, e.position);
      break;
    case Kind::Touch:
      j["touch"] = e.index;
      j["phase"] = touchPhaseName(e.phase);
      addPosition(j, e.position);
      break;
  }
  return j;
}

}  // namespace

std::string InputScript::toJsonText() const {
  ordered_json settings = ordered_json::object();
  if (!header_.scene.empty()) settings["scene"] = header_.scene;
  if (header_.seed) settings["seed"] = *header_.seed;
  if (header_.frames) settings["frames"] = *header_.frames;
  if (header_.window) settings["window"] = {static_cast<int>(header_.window->x), static_cast<int>(header_.window->y)};
  if (header_.dev) settings["dev"] = true;
  if (header_.p2e) settings["p2e"] = true;
  if (header_.practice) settings["practice"] = true;
  if (header_.assist) settings["assist"] = *header_.assist;
  // The settings on the first line, then one event a line: easy to read and to compare.
  std::string text = settings.dump();
  text.pop_back();  // the closing brace
  text += settings.empty() ? "\"events\":[" : ",\"events\":[";
  for (std::size_t i = 0; i < events_.size(); ++i) text += (i == 0 ? "\n  " : ",\n  ") + eventJson(events_[i]).dump();
  text += events_.empty() ? "]" : "\n]";
  // What the game keeps beside the input comes last, on a line of its own.
  if (!header_.ghost.is_null()) text += ",\n\"ghost\":" + header_.ghost.dump();
  text += "}\n";
  return text;
}

void InputScript::save(const std::filesystem::path& file) const {
  const std::string error = writeFileAtomically(file, toJsonText());
  if (!error.empty()) throw OutputFailure(fmt::format("{} cannot be written: {}", file.string(), error));
}

}  // namespace platform
