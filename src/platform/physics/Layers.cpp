/*
 * Turns layer names in JSON into layer indices and bit masks, and back. Both codecs look names up
 * in one ordered list, where a name's position is its index and its bit in a mask. `check` reports
 * bad values through the context, while `read` reports nothing, so `check` has to come first.
 */
#include "platform/physics/Layers.h"

#include <fmt/format.h>

namespace platform::physics {

const std::vector<std::string>& layerNames() {
  // Reordering these entries renumbers the layers: "Ground" is index 1, so mask bit 2.
  static const std::vector<std::string> names = {"Default", "Ground", "Player", "Collector",
                                                 "Enemy",   "Pickup", "Zone",   "Projectile"};
  return names;
}

int layerFromName(const std::string& name) {
  const auto& names = layerNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

static std::string layerList() {
  std::string out;
  for (const auto& n : layerNames()) out += (out.empty() ? "\"" : ", \"") + n + "\"";
  return out;
}

}  // namespace platform::physics

namespace platform {

using physics::layerFromName;

std::string FieldCodec<physics::PhysicsLayer>::expected() { return "a layer name: " + physics::layerList(); }

bool FieldCodec<physics::PhysicsLayer>::check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
  // The type is tested first because `get<std::string>` throws on a non-string.
  if (v.is_string() && layerFromName(v.get<std::string>()) >= 0) return true;
  ctx.problem(path, expected(), describeJson(v));
  return false;
}

void FieldCodec<physics::PhysicsLayer>::read(const nlohmann::json& v, physics::PhysicsLayer& out, ReadContext&) {
  // An unknown name gives -1, which is raised to 0, "Default".
  out.index = std::max(0, layerFromName(v.get<std::string>()));
}

nlohmann::json FieldCodec<physics::PhysicsLayer>::write(const physics::PhysicsLayer& l) {
  // `at` throws std::out_of_range for an index outside the list, negative ones included.
  return physics::layerNames().at(static_cast<std::size_t>(l.index));
}

std::string FieldCodec<physics::LayerMask>::expected() { return "a list of layer names from " + physics::layerList(); }

bool FieldCodec<physics::LayerMask>::check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
  if (!v.is_array()) {
    ctx.problem(path, expected(), describeJson(v));
    return false;
  }
  bool ok = true;
  // Goes on after a bad entry, so each is reported under its own path, such as `path[1]`. An empty
  // list passes.
  for (std::size_t i = 0; i < v.size(); ++i)
    if (!v[i].is_string() || layerFromName(v[i].get<std::string>()) < 0) {
      ctx.problem(fmt::format("{}[{}]", path, i), "a layer name: " + physics::layerList(), describeJson(v[i]));
      ok = false;
    }
  return ok;
}

void FieldCodec<physics::LayerMask>::read(const nlohmann::json& v, physics::LayerMask& out, ReadContext&) {
  out.bits = 0;
  // Needs checked names, since a shift by -1 is undefined. Duplicates merge: ["Enemy", "Ground"]
  // gives 16 | 2 = 18.
  for (const auto& name : v) out.bits |= 1u << layerFromName(name.get<std::string>());
}

nlohmann::json FieldCodec<physics::LayerMask>::write(const physics::LayerMask& m) {
  auto out = nlohmann::json::array();
  // Names come out in layer order, so 18 is written as ["Ground", "Enemy"]; bits beyond the list
  // are dropped.
  for (std::size_t i = 0; i < physics::layerNames().size(); ++i)
    if (m.contains(static_cast<int>(i))) out.push_back(physics::layerNames()[i]);
  return out;
}

}  // namespace platform
