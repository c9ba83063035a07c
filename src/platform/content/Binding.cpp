/*
 * Checks a binding written in JSON and turns it into a component handle plus an operation to call
 * on it. check() works on the object's description in the file and reports problems, while read()
 * works on the live object and quietly leaves the binding empty when something is not found. Both
 * go through resolve(), so they agree on which names match and which are ambiguous.
 */
#include "platform/content/Binding.h"

#include <fmt/format.h>

#include "platform/GameObject.h"
#include "platform/content/SceneDocument.h"
#include "platform/Log.h"

namespace platform {

namespace {

// A null action means failure, with the reason in problem; type may still be set then, so callers
// test action.
struct Resolved {
  const ComponentType* type = nullptr;
  const ActionInfo* action = nullptr;
  std::string problem;
};

// Finds the component type and operation a binding names among the types an object carries.
Resolved resolve(const std::vector<const ComponentType*>& types, const std::string& componentName,
                 const std::string& actionName) {
  Resolved out;
  int matches = 0;
  for (const ComponentType* t : types) {
    if (!t || (!componentName.empty() && t->name != componentName)) continue;
    if (const ActionInfo* a = t->action(actionName)) {
      out.type = t;
      out.action = a;
      ++matches;
    }
  }
  if (matches == 0) {
    out.problem = componentName.empty()
                      ? fmt::format("no component of that object has an operation {}", quotedText(actionName))
                      : fmt::format("{} is no operation of {} on that object", quotedText(actionName), shownText(componentName));
    out.action = nullptr;
  } else if (matches > 1 && componentName.empty()) {
    // Without a component name, even two components of one type are ambiguous. With the name
    // given, duplicates are accepted and read() takes the first of that type.
    out.problem = fmt::format("several components of that object have {}: name the \"component\"", quotedText(actionName));
    out.action = nullptr;
  }
  return out;
}

}  // namespace

bool FieldCodec<Binding>::check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
  if (v.is_null()) return true;
  // The contains() tests must come before the lookups, because indexing a const JSON object with a
  // missing key is undefined. The string reads further down rely on these tests too.
  if (!v.is_object() || !v.contains("object") || !v["object"].is_string() || !v.contains("action") ||
      !v["action"].is_string() || (v.contains("component") && !v["component"].is_string())) {
    ctx.problem(path, expected(), describeJson(v));
    return false;
  }
  for (const auto& [key, value] : v.items())
    if (key != "object" && key != "component" && key != "action" && key != "argument" && key != kCommentKey) {
      ctx.problem(path + "." + key, expected(), fmt::format("an unknown key {}", quotedText(key)));
      return false;
    }
  std::string why;
  const std::string objectName = v["object"].get<std::string>();
  const ObjectSpec* object = ctx.findObject(objectName, why);
  if (!object) {
    ctx.problem(path + ".object", "the name of an object in this file", fmt::format("{}, {}", quotedText(objectName), why));
    return false;
  }
  Resolved r = resolve(ctx.componentsOf(*object), v.value("component", ""), v["action"].get<std::string>());
  if (!r.action) {
    ctx.problem(path + ".action", "an operation of a component on \"" + objectName + "\"", r.problem);
    return false;
  }
  const bool hasArgument = v.contains("argument");
  // Presence is what counts: an "argument" of null is still refused for an operation that takes
  // none.
  if (r.action->argument.empty() && hasArgument) {
    ctx.problem(path + ".argument", "no argument: " + r.action->name + " takes none", describeJson(v["argument"]));
    return false;
  }
  if (!r.action->argument.empty()) {
    if (!hasArgument) {
      ctx.problem(path + ".argument", r.action->argument + " for " + r.action->name, "nothing");
      return false;
    }
    r.action->checkArgument(v["argument"], ctx, path + ".argument");
  }
  return true;
}

void FieldCodec<Binding>::read(const nlohmann::json& v, Binding& out, ReadContext& ctx) {
  // Cleared first, so each early return below leaves an empty binding rather than the previous
  // one.
  out = Binding{};
  if (!v.is_object()) return;
  // Expects a value that passed check(): the keys are read here without testing that they exist or
  // hold strings.
  GameObject* object = ctx.findObject(v["object"].get<std::string>());
  if (!object) return;
  std::vector<const ComponentType*> types;
  for (const auto& c : object->components()) types.push_back(c->type());
  Resolved r = resolve(types, v.value("component", ""), v["action"].get<std::string>());
  if (!r.action) return;
  for (const auto& c : object->components())
    if (c->type() == r.type) {
      out.target = c->handle();
      break;
    }
  out.action = r.action;
  // An operation without an argument gets JSON null.
  out.argument = v.value("argument", nlohmann::json());
}

nlohmann::json FieldCodec<Binding>::write(const Binding& b) {
  // Null is also what check() and read() take as an empty binding.
  if (!b) return nullptr;
  return b.target->gameObject().name() + "." + b.action->name;
}

}  // namespace platform
