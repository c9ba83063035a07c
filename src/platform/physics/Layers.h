#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/FieldCodec.h"

namespace platform::physics {

// The game's physics layers, by name. Scene files name them; the numbers are ours.
const std::vector<std::string>& layerNames();
int layerFromName(const std::string& name);  // -1 when unknown

// One layer, as a collider's field.
struct PhysicsLayer {
  int index = 0;
};

// A set of layers, as a query's field: ["Ground"] or ["Ground", "Enemy"].
struct LayerMask {
  std::uint32_t bits = 0;
  bool contains(int layer) const { return (bits >> layer) & 1u; }
};

}  // namespace platform::physics

namespace platform {

template <>
struct FieldCodec<physics::PhysicsLayer> {
  static std::string expected();
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path);
  static void read(const nlohmann::json& v, physics::PhysicsLayer& out, ReadContext&);
  static nlohmann::json write(const physics::PhysicsLayer& l);
};

template <>
struct FieldCodec<physics::LayerMask> {
  static std::string expected();
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path);
  static void read(const nlohmann::json& v, physics::LayerMask& out, ReadContext&);
  static nlohmann::json write(const physics::LayerMask& m);
};

}  // namespace platform
