/*
 * Converts a run's track to and from JSON and numbers its animations. Steps refer to animations by
 * index, so a name is stored once however many steps show it. toJson writes what fromJson reads
 * back, and fromJson checks each value before converting it, since the text may come from a
 * damaged file.
 */
#include "progress/GhostTrack.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace game {

// The same name looped and not looped makes two entries. A caller must test for -1 before storing
// the result: in the unsigned 16-bit Step::animation it would turn into 65535.
int GhostTrack::animationIndex(const std::string& name, bool loop) {
  for (std::size_t i = 0; i < animations.size(); ++i)
    if (animations[i].name == name && animations[i].loop == loop) return static_cast<int>(i);
  if (animations.size() >= kMostAnimations) return -1;
  animations.push_back({name, loop});
  return static_cast<int>(animations.size() - 1);
}

nlohmann::json GhostTrack::toJson() const {
  nlohmann::ordered_json j;
  j["level"] = level;
  j["coins"] = coins;
  j["badge"] = badge;
  j["firstStep"] = firstStep;
  auto names = nlohmann::ordered_json::array();
  for (const auto& a : animations) names.push_back({{"name", a.name}, {"loop", a.loop}});
  j["animations"] = names;
  auto list = nlohmann::json::array();
  // The order in the file is x, y, animation, time, which differs from the field order of Step;
  // fromJson relies on the same positions.
  for (const auto& s : steps) list.push_back({s.x, s.y, s.animation, s.time});
  j["steps"] = std::move(list);
  return j;
}

namespace {
bool isFloat(const nlohmann::json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Checked as a double before narrowing: 1e39 is finite as a double but too large for a float.
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}
bool isCount(const nlohmann::json& v, long long most) {
  // A value written as 3.0 is refused because it is not an integer. An unsigned value too large
  // for long long turns negative in the conversion and is refused too.
  return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= most;
}
}  // namespace

std::string GhostTrack::fromJson(const nlohmann::json& j, GhostTrack& out) {
  out = {};
  if (!j.is_object()) return "it is not an object";
  // All keys are checked first because reading a missing key from a const JSON object with [] is
  // undefined.
  for (const char* key : {"level", "coins", "badge", "firstStep", "animations", "steps"})
    if (!j.contains(key)) return fmt::format("it has no \"{}\"", key);
  if (!j["level"].is_string() || j["level"].get<std::string>().size() > 64) return "its \"level\" is not a fingerprint";
  if (!isCount(j["coins"], std::numeric_limits<int>::max())) return "its \"coins\" are not a number of coins";
  if (!isCount(j["badge"], 3)) return "its \"badge\" is not one from 0 to 3";
  if (!isCount(j["firstStep"], std::numeric_limits<int>::max())) return "its \"firstStep\" is not a number of steps";
  const auto& names = j["animations"];
  if (!names.is_array() || names.size() > kMostAnimations) return fmt::format("its \"animations\" are not a list of at most {}", kMostAnimations);
  for (const auto& a : names) {
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("loop") || !a["loop"].is_boolean())
      return "an entry of its \"animations\" is not {\"name\": ..., \"loop\": true or false}";
    out.animations.push_back({a["name"].get<std::string>(), a["loop"].get<bool>()});
  }
  const auto& steps = j["steps"];
  if (!steps.is_array() || steps.size() > kMostSteps) return fmt::format("its \"steps\" are not a list of at most {}", kMostSteps);
  out.steps.reserve(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const auto& s = steps[i];
    // The highest valid index is one less than the number of animations: with two, 0 and 1 pass.
    // The signed cast makes the limit -1 for an empty list, so every step is then refused instead
    // of the limit wrapping to a huge number.
    if (!s.is_array() || s.size() != 4 || !isFloat(s[0]) || !isFloat(s[1]) || !isCount(s[2], static_cast<long long>(names.size()) - 1) ||
        !isFloat(s[3]))
      return fmt::format("its step {} is not [x, y, animation, time]", i + 1);
    // Time and animation swap places here to fit the field order of Step.
    out.steps.push_back({s[0].get<float>(), s[1].get<float>(), s[3].get<float>(), s[2].get<std::uint16_t>()});
  }
  out.level = j["level"].get<std::string>();
  out.coins = j["coins"].get<int>();
  out.badge = j["badge"].get<int>();
  out.firstStep = j["firstStep"].get<int>();
  return {};
}

}  // namespace game
