/*
 * Reads a JSON settings file into button bindings and applies them to an Input in one go. Names
 * are turned into key codes and gamepad buttons while problems are collected, and a list of
 * bindings is built on the side. Only when no problem was found are they handed to bindButton, so
 * a bad file leaves the earlier bindings as they were.
 */
#include "platform/InputBindings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Input.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"

namespace platform {

namespace {

using Bindings = std::vector<std::tuple<std::string, std::vector<KeyCode>, std::vector<GamepadButton>>>;

// The list at `key` of a button's object: empty when absent, null (after a problem) when not a list.
const nlohmann::json* listOf(const nlohmann::json& button, const char* key) {
  // Static because the caller keeps a pointer to it.
  static const nlohmann::json none = nlohmann::json::array();
  const auto it = button.find(key);
  if (it == button.end()) return &none;
  return it->is_array() ? &*it : nullptr;
}

void readInputBindings(const std::filesystem::path& file, Input& input) {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is missing counts as present and
  // goes on to be read instead of being passed over as a missing file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
  std::vector<ContentProblem> problems;
  nlohmann::json j;
  if (!parseJsonFile(file, j, problems, "input settings file", file.filename().string())) throw ContentFailure(problems);
  // An empty place means the file's top level rather than a button.
  auto problem = [&](const std::string& place, const std::string& field, std::string expected, std::string found) {
    ContentProblem p;
    p.file = file.string();
    p.object = place;
    p.objectKind = place.empty() ? "object" : "button";
    p.field = field;
    p.expected = std::move(expected);
    p.found = std::move(found);
    addProblem(problems, std::move(p));
  };
  const char* shape = "{\"format\": 1, \"buttons\": {\"Jump\": {\"keys\": [...], \"gamepad\": [...]}}}";
  // The order of the tests matters: a member is looked at only once j is known to be an object
  // that has it. A failure here ends the reading, as there are no buttons to go through.
  if (!j.is_object() || !j.contains("format") || j["format"] != 1 || !j.contains("buttons") || !j["buttons"].is_object()) {
    problem("", "", shape, describeJson(j));
    throw ContentFailure(problems);
  }
  Bindings bindings;
  for (const auto& [name, b] : j["buttons"].items()) {
    if (!b.is_object()) {
      problem(name, "", "a button such as {\"keys\": [\"Space\"], \"gamepad\": [\"south\"]}", describeJson(b));
      continue;
    }
    std::vector<KeyCode> keyCodes;
    std::vector<GamepadButton> pads;
    // An unknown key is noted without leaving the loop, so that the rest of the button is checked
    // in the same run.
    for (const auto& [key, value] : b.items())
      if (key != "keys" && key != "gamepad") problem(name, key, "\"keys\" or \"gamepad\"", "an unknown key");
    const nlohmann::json* keys = listOf(b, "keys");
    const nlohmann::json* gamepad = listOf(b, "gamepad");
    // listOf gives null only for a member that is present, so there is a value to describe.
    if (!keys) problem(name, "keys", "a list of key names such as [\"Space\", \"Up\"]", describeJson(b["keys"]));
    if (!gamepad) problem(name, "gamepad", "a list of gamepad buttons such as [\"south\"]", describeJson(b["gamepad"]));
    for (const auto& k : keys ? *keys : nlohmann::json::array()) {
      // Anything but a string becomes 0, the same value keyFromName gives for an unknown name, so
      // one test catches both.
      const KeyCode code = k.is_string() ? keyFromName(k.get<std::string>()) : 0;
      if (code == 0) problem(name, "keys", "key names such as \"Space\", \"Up\", \"W\"", describeJson(k));
      else keyCodes.push_back(code);
    }
    for (const auto& p : gamepad ? *gamepad : nlohmann::json::array()) {
      auto pad = p.is_string() ? gamepadButtonFromName(p.get<std::string>()) : std::nullopt;
      if (!pad) problem(name, "gamepad", gamepadButtonNames(), describeJson(p));
      else pads.push_back(*pad);
    }
    bindings.emplace_back(name, std::move(keyCodes), std::move(pads));
  }
  if (!problems.empty()) throw ContentFailure(problems);
  // Each listed button is replaced whole: "Jump" with only "keys": ["W"] ends up with no gamepad
  // button, not with its default one.
  for (auto& [name, keyCodes, pads] : bindings) input.bindButton(name, std::move(keyCodes), std::move(pads));
}

}  // namespace

void loadInputBindings(const std::filesystem::path& file, Input& input) {
  readingFile(file, [&] { readInputBindings(file, input); });
}

}  // namespace platform
