#include "platform/InputBindings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Input.h"
#include "platform/content/ContentLibrary.h"

namespace platform {

void loadInputBindings(const std::filesystem::path& file, Input& input) {
  if (!std::filesystem::exists(file)) return;
  std::vector<ContentProblem> problems;
  nlohmann::json j;
  if (!parseJsonFile(file, j, problems, "input settings file", file.filename().string())) throw ContentFailure(problems);
  auto problem = [&](const std::string& place, const std::string& field, std::string expected, std::string found) {
    ContentProblem p;
    p.file = file.string();
    p.object = place;
    p.objectKind = place.empty() ? "object" : "button";
    p.field = field;
    p.expected = std::move(expected);
    p.found = std::move(found);
    problems.push_back(std::move(p));
  };
  if (!j.is_object() || j.value("format", 0) != 1 || !j.contains("buttons") || !j["buttons"].is_object()) {
    problem("", "", "{\"format\": 1, \"buttons\": {\"Jump\": {\"keys\": [...], \"gamepad\": [...]}}}", describeJson(j));
    throw ContentFailure(problems);
  }
  std::vector<std::tuple<std::string, std::vector<KeyCode>, std::vector<GamepadButton>>> bindings;
  for (const auto& [name, b] : j["buttons"].items()) {
    std::vector<KeyCode> keyCodes;
    std::vector<GamepadButton> pads;
    for (const auto& [key, value] : b.items())
      if (key != "keys" && key != "gamepad") problem(name, key, "\"keys\" or \"gamepad\"", "an unknown key");
    for (const auto& k : b.value("keys", nlohmann::json::array())) {
      const KeyCode code = k.is_string() ? keyFromName(k.get<std::string>()) : 0;
      if (code == 0) problem(name, "keys", "key names such as \"Space\", \"Up\", \"W\"", describeJson(k));
      else keyCodes.push_back(code);
    }
    for (const auto& p : b.value("gamepad", nlohmann::json::array())) {
      auto pad = p.is_string() ? gamepadButtonFromName(p.get<std::string>()) : std::nullopt;
      if (!pad) problem(name, "gamepad", "\"south\", \"east\", \"west\", \"north\", \"start\" or \"back\"", describeJson(p));
      else pads.push_back(*pad);
    }
    bindings.emplace_back(name, std::move(keyCodes), std::move(pads));
  }
  if (!problems.empty()) throw ContentFailure(problems);
  for (auto& [name, keyCodes, pads] : bindings) input.bindButton(name, std::move(keyCodes), std::move(pads));
}

}  // namespace platform
