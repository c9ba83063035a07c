#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/content/FieldCodecFwd.h"

namespace platform {

class CheckContext;
class ReadContext;
class ComponentRegistry;

// One field of a component as scene files see it. Declared once per component type; the scene
// loader, the template copier and the trace all use this declaration.
struct FieldInfo {
  std::string name;
  bool settable = true;   // false: the component's own state, shown in traces but not set by files
  bool required = false;  // a file that leaves it out is an error
  std::string doc;        // what the field means, for the component reference
  std::string expected;   // "a number", "the name of an object in this file", ...
  std::function<std::string(const ComponentRegistry&)> expectedWithNames;  // the same, naming component types
  std::function<void(const nlohmann::json&, CheckContext&, const std::string& path)> check;
  std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
};

// A public operation that buttons, sliders and animation events can be bound to by name.
struct ActionInfo {
  std::string name;
  std::string argument;  // "" for none, else the codec's expected text, e.g. "true or false"
  std::function<void(const nlohmann::json&, CheckContext&, const std::string& path)> checkArgument;
  std::function<void(Component&, const nlohmann::json&)> call;
};

struct ComponentType {
  std::string name;
  std::string doc;  // what the component does, for the component reference
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
  std::unique_ptr<Component> prototype;                // answers "is this type a kind of T"
  std::vector<FieldInfo> fields;
  std::vector<ActionInfo> actions;
  // Whose arrival in a trigger on its object the type's onTriggerEnter reacts to: nobody (it has
  // none), anybody, or objects with one of `triggerTags`. A trigger is paired only with what some
  // component of its object reacts to.
  enum class TriggerInterest { None, Tags, Any };
  TriggerInterest triggerInterest = TriggerInterest::Any;
  std::vector<std::string> triggerTags;

  const FieldInfo* field(std::string_view name) const;
  const ActionInfo* action(std::string_view name) const;
  template <class T>
  bool isA() const {
    return prototype && dynamic_cast<const T*>(prototype.get()) != nullptr;
  }
};

template <class C>
class ComponentDecl;

// Whether T has a trigger-entered call of its own (or from a base between it and Component). A
// friend of Component reaches Component's; one that T keeps protected is out of reach, so its own.
template <class T>
constexpr bool overridesTriggerEnter() {
  if constexpr (requires { &T::onTriggerEnter; })
    return !std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(GameObject&)>;
  else
    return true;
}

// Every component type a scene file can name.
class ComponentRegistry {
 public:
  // Registers T under `name`; T declares its fields in `static void declare(ComponentDecl<T>&)`.
  template <class T>
  ComponentType& add(std::string name);

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  std::string nameOf(std::type_index type) const;
  // The registered name closest to a misspelt one, or "" when nothing is close.
  std::string suggest(std::string_view unknown) const;
  std::vector<const ComponentType*> all() const;

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

// The closest candidate to `word` by edit distance, or "" when none is close enough to suggest.
std::string closestWord(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace platform

#include "platform/content/FieldCodec.h"

namespace platform {

template <class C>
class ComponentDecl {
 public:
  explicit ComponentDecl(ComponentType& type) : type_(type) {}

  // A value a scene file may set; also shown in traces.
  template <class F>
  ComponentDecl& field(std::string name, F C::*member) {
    type_.fields.push_back(makeField<F>(std::move(name), member, true));
    return *this;
  }
  // The component's own state: shown in traces, never set from a file.
  template <class F>
  ComponentDecl& state(std::string name, F C::*member) {
    type_.fields.push_back(makeField<F>(std::move(name), member, false));
    return *this;
  }
  // Marks the field declared last as one every file must give.
  ComponentDecl& required() {
    type_.fields.back().required = true;
    return *this;
  }
  // The text field declared last takes one of these names; a misspelt one is reported with the nearest.
  ComponentDecl& oneOf(std::vector<std::string> names) {
    FieldInfo& f = type_.fields.back();
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
      list += (i == 0 ? "\"" : i + 1 == names.size() ? " or \"" : ", \"") + names[i] + "\"";
    f.expected = "one of " + list;
    f.expectedWithNames = nullptr;
    f.check = [names, expected = f.expected](const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
      if (v.is_string() && std::find(names.begin(), names.end(), v.get<std::string>()) != names.end()) return;
      const std::string near = v.is_string() ? closestWord(v.get<std::string>(), names) : "";
      ctx.problem(path, expected, near.empty() ? describeJson(v) : describeJson(v) + " (did you mean \"" + near + "\"?)");
    };
    return *this;
  }
  // The whole-number field declared last takes only values from `low` to `high`: a count that would make
  // the game build or loop without end is refused in the file instead.
  ComponentDecl& between(int low, int high) {
    FieldInfo& f = type_.fields.back();
    f.expected = fmt::format("a whole number from {} to {}", low, high);
    f.expectedWithNames = nullptr;
    f.check = [low, high, expected = f.expected](const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
      const bool huge = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX);
      if (v.is_number_integer() && !huge && v.get<std::int64_t>() >= low && v.get<std::int64_t>() <= high) return;
      ctx.problem(path, expected, describeJson(v));
    };
    return *this;
  }
  // Says what the field declared last means (shown in docs/components.md).
  ComponentDecl& doc(std::string text) {
    type_.fields.back().doc = std::move(text);
    return *this;
  }
  // The component's onTriggerEnter ignores every object without this tag (one call for each tag it
  // takes), so its object's triggers need not look for anything else.
  ComponentDecl& reactsToTriggersOf(std::string tag) {
    static_assert(overridesTriggerEnter<C>(), "only a component with onTriggerEnter reacts to triggers");
    type_.triggerInterest = ComponentType::TriggerInterest::Tags;
    type_.triggerTags.push_back(std::move(tag));
    return *this;
  }
  // Says what the component does.
  ComponentDecl& describe(std::string text) {
    type_.doc = std::move(text);
    return *this;
  }
  // Fields of a base class, declared by the base.
  template <class Base>
  ComponentDecl& inherit() {
    ComponentDecl<Base> base(type_);
    Base::declare(base);
    return *this;
  }
  ComponentDecl& action(std::string name, void (C::*fn)()) {
    ActionInfo a;
    a.name = std::move(name);
    a.call = [fn](Component& c, const nlohmann::json&) { (static_cast<C&>(c).*fn)(); };
    type_.actions.push_back(std::move(a));
    return *this;
  }
  // A static operation of the class, bindable like the others.
  ComponentDecl& action(std::string name, void (*fn)()) {
    ActionInfo a;
    a.name = std::move(name);
    a.call = [fn](Component&, const nlohmann::json&) { fn(); };
    type_.actions.push_back(std::move(a));
    return *this;
  }
  template <class A>
  ComponentDecl& action(std::string name, void (C::*fn)(A)) {
    return actionWithArgument<A>(std::move(name), [fn](Component& c, const auto& arg) { (static_cast<C&>(c).*fn)(arg); });
  }
  // A static operation with an argument.
  template <class A>
  ComponentDecl& action(std::string name, void (*fn)(A)) {
    return actionWithArgument<A>(std::move(name), [fn](Component&, const auto& arg) { fn(arg); });
  }

 private:
  template <class A, class Call>
  ComponentDecl& actionWithArgument(std::string name, Call call) {
    using Arg = std::remove_cvref_t<A>;
    ActionInfo a;
    a.name = std::move(name);
    a.argument = FieldCodec<Arg>::expected();
    a.checkArgument = [](const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
      FieldCodec<Arg>::check(v, ctx, path);
    };
    a.call = [call](Component& c, const nlohmann::json& v) {
      Arg arg{};
      FieldCodec<Arg>::fromJson(v, arg);
      call(c, arg);
    };
    type_.actions.push_back(std::move(a));
    return *this;
  }

  template <class F, class M>
  static FieldInfo makeField(std::string name, M member, bool settable) {
    FieldInfo f;
    f.name = std::move(name);
    f.settable = settable;
    f.expected = FieldCodec<F>::expected();
    f.expectedWithNames = [](const ComponentRegistry& registry) {
      if constexpr (requires { FieldCodec<F>::expectedWith(registry); })
        return FieldCodec<F>::expectedWith(registry);
      else
        return FieldCodec<F>::expected();
    };
    f.check = [](const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
      FieldCodec<F>::check(v, ctx, path);
    };
    f.read = [member](Component& c, const nlohmann::json& v, ReadContext& ctx) {
      FieldCodec<F>::read(v, static_cast<C&>(c).*member, ctx);
    };
    f.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const C&>(c).*member); };
    return f;
  }

  ComponentType& type_;
};

template <class T>
ComponentType& ComponentRegistry::add(std::string name) {
  auto type = std::make_unique<ComponentType>();
  type->name = name;
  type->cppType = typeid(T);
  if constexpr (!std::is_abstract_v<T>) {
    type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type->prototype = std::make_unique<T>();
  }
  type->triggerInterest =
      overridesTriggerEnter<T>() ? ComponentType::TriggerInterest::Any : ComponentType::TriggerInterest::None;
  ComponentDecl<T> decl(*type);
  T::declare(decl);
  ComponentType& ref = *type;
  byName_[name] = &ref;
  byType_[typeid(T)] = &ref;
  types_.push_back(std::move(type));
  return ref;
}

}  // namespace platform
