/*
 * Gives each supported field type its own conversion between JSON and a C++ value, picked at
 * compile time by specialising FieldCodec. A check runs first and reports through CheckContext;
 * the read that follows relies on its approval, and the plain value types convert without testing
 * again. Names of objects, templates and assets are resolved through the context in both steps.
 * Lists and records hand their items and fields to the codecs of those types and extend the path,
 * so that a problem names the exact place.
 */
#pragma once
// How each kind of field is read from a scene file, checked, and written to a trace.
// A codec has: expected() for messages, check() that reports problems, read() that sets a
// checked value, and write() for traces.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldCodecFwd.h"
#include "platform/content/JsonText.h"
#include "platform/content/LoadContext.h"

namespace platform {

// A field of a type without a codec does not compile.

// Name of a component type for messages ("PlayerMovement"); defined where the registry is known.
std::string componentTypeName(std::type_index type, const ComponentRegistry& registry);
// Takes a plain function pointer, so the loop over the components need not be a template: the
// codec of a handle passes its own `isA`, which already knows the component type.
bool objectHasComponentOf(CheckContext& ctx, const ObjectSpec& object, bool (*isA)(const ComponentType&));

// The value types keep `fromJson` apart from `read` because their conversion needs no context;
// `read` only forwards to it.
template <>
struct FieldCodec<bool> {
  static std::string expected() { return "true or false"; }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    if (v.is_boolean()) return true;
    ctx.problem(path, expected(), describeJson(v));
    return false;
  }
  static void fromJson(const nlohmann::json& v, bool& out) { out = v.get<bool>(); }
  static void read(const nlohmann::json& v, bool& out, ReadContext&) { fromJson(v, out); }
  static nlohmann::json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
  static std::string expected() { return "a whole number"; }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
      const auto n = v.get<std::int64_t>();
      // Unsigned values are compared as unsigned first. 18446744073709551615 becomes -1 as a
      // signed 64-bit number and would pass the range test below.
      if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
        ctx.problem(path, "a whole number between -2147483648 and 2147483647", describeJson(v));
        return false;
      }
      if (n < INT32_MIN || n > INT32_MAX) {
        ctx.problem(path, "a whole number between -2147483648 and 2147483647", describeJson(v));
        return false;
      }
      return true;
    }
    ctx.problem(path, expected(), describeJson(v));
    return false;
  }
  // Narrows without a test, so the value must have passed `check`, which keeps it within 32 bits.
  static void fromJson(const nlohmann::json& v, int& out) { out = static_cast<int>(v.get<std::int64_t>()); }
  static void read(const nlohmann::json& v, int& out, ReadContext&) { fromJson(v, out); }
  static nlohmann::json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
  static std::string expected() { return "a number"; }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    // Judged as the float it will become: 1e39 is a valid double but too large for a float, so it
    // is reported.
    if (jsonFloat(v)) return true;
    ctx.problem(path, expected(), describeJson(v));
    return false;
  }
  static void fromJson(const nlohmann::json& v, float& out) { out = v.get<float>(); }
  static void read(const nlohmann::json& v, float& out, ReadContext&) { fromJson(v, out); }
  static nlohmann::json write(float v) { return v; }
};

template <>
struct FieldCodec<double> {
  static std::string expected() { return "a number"; }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    // The kind is tested before `get`, which throws for a value that is not a number.
    if (v.is_number() && std::isfinite(v.get<double>())) return true;
    ctx.problem(path, expected(), describeJson(v));
    return false;
  }
  static void fromJson(const nlohmann::json& v, double& out) { out = v.get<double>(); }
  static void read(const nlohmann::json& v, double& out, ReadContext&) { fromJson(v, out); }
  static nlohmann::json write(double v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static std::string expected() { return "a text in double quotes"; }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    if (v.is_string()) return true;
    ctx.problem(path, expected(), describeJson(v));
    return false;
  }
  static void fromJson(const nlohmann::json& v, std::string& out) { out = v.get<std::string>(); }
  static void read(const nlohmann::json& v, std::string& out, ReadContext&) { fromJson(v, out); }
  static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec3> {
  static std::string expected() { return "a position such as [x, y] or [x, y, z]"; }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    // The kind must be tested along with the size, since an object with two or three members has a
    // matching size too.
    bool ok = v.is_array() && (v.size() == 2 || v.size() == 3);
    if (ok)
      for (const auto& n : v) ok = ok && jsonFloat(n).has_value();  // as the float it is kept in
    if (!ok) ctx.problem(path, expected(), describeJson(v));
    return ok;
  }
  static void fromJson(const nlohmann::json& v, Vec3& out) {
    // Relies on the length `check` demands, because indexing a constant JSON array does not test
    // its bounds. A missing third item becomes zero: [1, 2] is read as (1, 2, 0).
    out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
  }
  static void read(const nlohmann::json& v, Vec3& out, ReadContext&) { fromJson(v, out); }
  static nlohmann::json write(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
  static std::string expected() { return "a colour such as \"#ffcc00\", \"#ffcc0080\" or [r, g, b, a] from 0 to 1"; }
  static bool parseHex(const std::string& s, Color& out);
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    // Only a place for `parseHex` to write to. The check needs its answer, not the colour, and
    // `read` parses the text again.
    Color c;
    bool ok = false;
    if (v.is_string()) ok = parseHex(v.get<std::string>(), c);
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      ok = true;
      // `is_number` stands before `get`, so an item of another kind ends the test instead of
      // throwing. Both ends of the range are allowed: [1, 0, 0] passes, [255, 0, 0] does not.
      for (const auto& n : v) ok = ok && n.is_number() && n.get<double>() >= 0 && n.get<double>() <= 1;
    }
    if (!ok) ctx.problem(path, expected(), describeJson(v));
    return ok;
  }
  static void fromJson(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
      // The result is not looked at, as `check` has accepted the text by then. Were the parse to
      // fail, `out` would keep its earlier value.
      parseHex(v.get<std::string>(), out);
      return;
    }
    // Three items mean an opaque colour: alpha becomes 1.
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
  }
  static void read(const nlohmann::json& v, Color& out, ReadContext&) { fromJson(v, out); }
  static nlohmann::json write(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
};

// A reference to another object of the same file, by its name (or "Parent/Child" path).
template <>
struct FieldCodec<Handle<GameObject>> {
  static std::string expected() { return "the name of an object in this file, or null"; }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path);
  static void read(const nlohmann::json& v, Handle<GameObject>& out, ReadContext& ctx);
  static nlohmann::json write(const Handle<GameObject>& h);
};

// A reference to a component on another object of the same file, named by the object.
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static std::string expected() { return "the name of an object in this file that has the right component, or null"; }
  // Fixes C at compile time and has the signature `objectHasComponentOf` asks for, so its address
  // can be passed there.
  static bool isA(const ComponentType& t) { return t.template isA<C>(); }
  // Goes from the general to the particular: null is accepted, then the value must be a string,
  // the string must name an object, and that object must have a component that counts as a C. Each
  // failure returns at once, so one value gives at most one problem.
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    if (v.is_null()) return true;
    if (!v.is_string()) {
      ctx.problem(path, expectedFor(ctx), describeJson(v));
      return false;
    }
    std::string why;
    const ObjectSpec* object = ctx.findObject(v.get<std::string>(), why);
    if (!object) {
      ctx.problem(path, expectedFor(ctx), fmt::format("\"{}\", {}", v.get<std::string>(), why));
      return false;
    }
    if (!objectHasComponentOf(ctx, *object, &isA)) {
      ctx.problem(path, expectedFor(ctx),
                  fmt::format("\"{}\", which has no {} component", v.get<std::string>(), componentTypeName(typeid(C), ctx.registry())));
      return false;
    }
    return true;
  }
  static std::string expectedFor(CheckContext& ctx) { return expectedWith(ctx.registry()); }
  // Needs just the registry, so a message can name the exact component without a CheckContext. The
  // list codec detects this method and uses it for its items.
  static std::string expectedWith(const ComponentRegistry& registry) {
    return fmt::format("the name of an object in this file that has the component {}, or null",
                       componentTypeName(typeid(C), registry));
  }
  // Both lookups may come back null, for the object or for its component; the handle then stays
  // empty, as it does for a JSON null.
  static void read(const nlohmann::json& v, Handle<C>& out, ReadContext& ctx) {
    out.reset();
    if (!v.is_string()) return;
    if (GameObject* object = ctx.findObject(v.get<std::string>()))
      if (C* c = object->getComponent<C>()) out = c->template handleAs<C>();
  }
  static nlohmann::json write(const Handle<C>& h) {
    if (!h) return nullptr;
    // A component is written as the name of the object that carries it, the same kind of value
    // that `read` takes.
    return h->gameObject().name();
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static std::string expected() { return "the name of a template in content/templates, or null"; }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path);
  static void read(const nlohmann::json& v, TemplateRef& out, ReadContext& ctx);
  static nlohmann::json write(const TemplateRef& t);
};

// A named content file of another kind (a sound, a skeleton), shared by everything that uses it.
template <class T>
struct AssetTraits;  // specialised with: static constexpr AssetKind kind;

// Chosen only for a T whose AssetTraits declares a `kind`. AssetTraits has no general definition,
// so a shared pointer to another type finds no codec here.
template <class T>
struct FieldCodec<std::shared_ptr<const T>, std::void_t<decltype(AssetTraits<T>::kind)>> {
  static std::string expected() {
    return fmt::format("the name of a {} in content/{}, or null", assetNoun(AssetTraits<T>::kind),
                       assetFolder(AssetTraits<T>::kind));
  }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    if (v.is_null()) return true;
    std::string why;
    // `why` is filled by the lookup, so the message uses it for strings only; a value of another
    // kind is described by itself.
    if (v.is_string() && ctx.assetExists(AssetTraits<T>::kind, v.get<std::string>(), why)) return true;
    ctx.problem(path, expected(), v.is_string() ? fmt::format("\"{}\", {}", v.get<std::string>(), why) : describeJson(v));
    return false;
  }
  static void read(const nlohmann::json& v, std::shared_ptr<const T>& out, ReadContext& ctx) {
    out.reset();
    // The cast is not verified at run time: the `kind` in AssetTraits must be the one for which
    // the context hands out objects of type T. The pointer shares ownership with the one the
    // context returned.
    if (v.is_string()) out = std::static_pointer_cast<const T>(ctx.asset(AssetTraits<T>::kind, v.get<std::string>()));
  }
  static nlohmann::json write(const std::shared_ptr<const T>& a) {
    if (!a) return nullptr;
    return AssetTraits<T>::nameOf(*a);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string expected() { return "a list, each item " + FieldCodec<T>::expected(); }
  // Passes the registry down when the item codec can use it and falls back to the general text
  // otherwise. The test happens at compile time, so item codecs without `expectedWith` still
  // compile.
  static std::string expectedWith(const ComponentRegistry& registry) {
    if constexpr (requires { FieldCodec<T>::expectedWith(registry); })
      return "a list, each item " + FieldCodec<T>::expectedWith(registry);
    else
      return expected();
  }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    if (!v.is_array()) {
      ctx.problem(path, expected(), describeJson(v));
      return false;
    }
    bool ok = true;
    // The item's check stands left of `&& ok`, so it runs even after an earlier item failed and
    // one pass reports the problems of the whole list. The third item of `targets` is reported at
    // `targets[2]`.
    for (std::size_t i = 0; i < v.size(); ++i) ok = FieldCodec<T>::check(v[i], ctx, fmt::format("{}[{}]", path, i)) && ok;
    return ok;
  }
  static void read(const nlohmann::json& v, std::vector<T>& out, ReadContext& ctx) {
    // Replaces the old contents instead of adding to them. Items start from T{}, which matters for
    // records: a field the file leaves out keeps its default.
    out.assign(v.size(), T{});
    for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<T>::read(v[i], out[i], ctx);
  }
  static nlohmann::json write(const std::vector<T>& list) {
    auto out = nlohmann::json::array();
    for (const auto& item : list) out.push_back(FieldCodec<T>::write(item));
    return out;
  }
};

// Plain records nested in components declare their fields with `static void declare(RecordDecl<R>&)`.
template <class R>
class RecordDecl {
 public:
  // Hides the type of a field behind functions, so that fields of different types fit in one
  // vector. `check` takes no record, as it looks at the JSON alone; `read` and `write` reach into
  // the record they are given.
  struct Field {
    std::string name;
    std::function<bool(const nlohmann::json&, CheckContext&, const std::string&)> check;
    std::function<void(const nlohmann::json&, R&, ReadContext&)> read;
    std::function<nlohmann::json(const R&)> write;
  };
  // The member pointer supplies F and with it the codec, and the lambdas keep the pointer for
  // later calls. Returns the declaration itself, so calls can be chained.
  template <class F>
  RecordDecl& field(std::string name, F R::*member) {
    fields.push_back({std::move(name),
                      [](const nlohmann::json& v, CheckContext& ctx, const std::string& p) {
                        return FieldCodec<F>::check(v, ctx, p);
                      },
                      [member](const nlohmann::json& v, R& r, ReadContext& ctx) { FieldCodec<F>::read(v, r.*member, ctx); },
                      [member](const R& r) { return FieldCodec<F>::write(r.*member); }});
    return *this;
  }
  // Kept in the order of declaration, which is also the order in which `expected` lists the names.
  std::vector<Field> fields;
};

// A type derived from Component is not a record, even when a matching `declare` would compile for
// it.
template <class R>
concept Record = requires(RecordDecl<R>& d) { R::declare(d); } && !std::is_base_of_v<Component, R>;

template <Record R>
struct FieldCodec<R> {
  // Built once, on first use, and constant from then on. `find` returns pointers into its vector,
  // which stay valid because nothing is added later.
  static const RecordDecl<R>& decl() {
    static const RecordDecl<R> d = [] {
      RecordDecl<R> out;
      R::declare(out);
      return out;
    }();
    return d;
  }
  static std::string expected() {
    std::string names;
    // The separator goes before each name but the first: "x", then "x, y".
    for (const auto& f : decl().fields) names += (names.empty() ? "" : ", ") + f.name;
    return "an object with the fields " + names;
  }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    if (!v.is_object()) {
      ctx.problem(path, expected(), describeJson(v));
      return false;
    }
    bool ok = true;
    // Walks the keys present in the file, not the declared fields, so a field left out is no
    // problem. An unknown key is reported and the walk goes on to the next one.
    for (const auto& [key, value] : v.items()) {
      // Skipped before the lookup, or a level builder's note would be reported as an unknown
      // field.
      if (key == kCommentKey) continue;
      const auto* f = find(key);
      if (!f) {
        ctx.problem(path + "." + key, expected(), fmt::format("an unknown field \"{}\"", key));
        ok = false;
        continue;
      }
      // Checked before `ok` is consulted, so one bad field does not hide the problems of the next.
      ok = f->check(value, ctx, path + "." + key) && ok;
    }
    return ok;
  }
  // Sets the fields that the JSON names and leaves the others in `out` as they were. Keys without
  // a declared field, such as a note, are passed over silently because `check` has already dealt
  // with them.
  static void read(const nlohmann::json& v, R& out, ReadContext& ctx) {
    for (const auto& [key, value] : v.items())
      if (const auto* f = find(key)) f->read(value, out, ctx);
  }
  // Writes all declared fields, including those that still hold their defaults, so a trace can
  // have more keys than the file.
  static nlohmann::json write(const R& r) {
    auto out = nlohmann::json::object();
    for (const auto& f : decl().fields) out[f.name] = f.write(r);
    return out;
  }
  // Compares names one by one and returns null for an unknown name, which both callers test. The
  // pointer belongs to the shared declaration.
  static const typename RecordDecl<R>::Field* find(const std::string& key) {
    for (const auto& f : decl().fields)
      if (f.name == key) return &f;
    return nullptr;
  }
};

}  // namespace platform
