#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Handle.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"

namespace platform {

// A call bound in scene data: a public operation of a component on an object of the same file,
// with an optional argument. Buttons, sliders, pointer-down handlers and animation events use it.
//   {"object": "HUD", "component": "UIController", "action": "OpenMenu", "argument": true}
// "component" may be left out when exactly one component of the object has that operation.
struct Binding {
  Handle<Component> target;
  const ActionInfo* action = nullptr;
  nlohmann::json argument;

  explicit operator bool() const { return target && action; }
  // Calls the operation; does nothing when its object is gone.
  void invoke() const {
    if (Component* c = target.get(); c && action) action->call(*c, argument);
  }
};

template <>
struct FieldCodec<Binding> {
  static std::string expected() {
    return "a call such as {\"object\": \"HUD\", \"component\": \"UIController\", \"action\": \"OpenMenu\"}";
  }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path);
  static void read(const nlohmann::json& v, Binding& out, ReadContext& ctx);
  static nlohmann::json write(const Binding& b);
};

}  // namespace platform
