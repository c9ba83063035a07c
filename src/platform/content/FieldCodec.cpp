/*
 * Holds the codec parts that need no template parameter: the parsing of hex colours and the
 * handling of references to objects and templates. A check looks the name up through CheckContext
 * and reports a failure together with the reason the lookup gave. The later read looks it up again
 * through ReadContext and leaves the target empty when the value is not a string. Writing turns a
 * reference back into a name, or into null when it is empty.
 */
#include "platform/content/FieldCodec.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/SceneDocument.h"
#include "platform/Log.h"

namespace platform {

const char* assetFolder(AssetKind kind) { return kind == AssetKind::Sound ? "sounds" : "skeletons"; }
const char* assetNoun(AssetKind kind) { return kind == AssetKind::Sound ? "sound" : "skeleton"; }

// The empty name is a static because a reference is returned: it must outlive the call when there
// is no document.
const std::string& TemplateRef::name() const {
  static const std::string none;
  return doc ? doc->name : none;
}

std::string componentTypeName(std::type_index type, const ComponentRegistry& registry) {
  std::string name = registry.nameOf(type);
  return name.empty() ? "component of the right kind" : name;
}

bool objectHasComponentOf(CheckContext& ctx, const ObjectSpec& object, bool (*isA)(const ComponentType&)) {
  for (const ComponentType* type : ctx.componentsOf(object))
    if (type && isA(*type)) return true;
  return false;
}

// Assigns `out` only after every channel has parsed, so a failure leaves it untouched. "#ffcc00"
// gives r = 1, g = 204 / 255 = 0.8 and b = 0, and alpha keeps the default of Color.
bool FieldCodec<Color>::parseHex(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  auto channel = [&](std::size_t at, float& c) {
    int v = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
      const char ch = s[i];
      int d;
      if (ch >= '0' && ch <= '9') d = ch - '0';
      else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
      else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
      else return false;
      // Two digits make one byte: "cc" gives 12 first, then 12 * 16 + 12 = 204.
      v = v * 16 + d;
    }
    c = static_cast<float>(v) / 255.0f;
    return true;
  };
  Color c;
  if (!channel(1, c.r) || !channel(3, c.g) || !channel(5, c.b)) return false;
  if (s.size() == 9 && !channel(7, c.a)) return false;
  out = c;
  return true;
}

bool FieldCodec<Handle<GameObject>>::check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
  if (v.is_null()) return true;
  if (!v.is_string()) {
    ctx.problem(path, expected(), describeJson(v));
    return false;
  }
  std::string why;
  if (ctx.findObject(v.get<std::string>(), why)) return true;
  ctx.problem(path, expected(), fmt::format("{}, {}", quotedText(v.get<std::string>()), why));
  return false;
}

void FieldCodec<Handle<GameObject>>::read(const nlohmann::json& v, Handle<GameObject>& out, ReadContext& ctx) {
  // Cleared first, so that null or a name that is not found leaves an empty handle and not the
  // previous target.
  out.reset();
  if (!v.is_string()) return;
  if (GameObject* o = ctx.findObject(v.get<std::string>())) out = o->handle();
}

nlohmann::json FieldCodec<Handle<GameObject>>::write(const Handle<GameObject>& h) {
  if (!h) return nullptr;
  return h->name();
}

bool FieldCodec<TemplateRef>::check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
  if (v.is_null()) return true;
  std::string why;
  if (v.is_string() && ctx.templateExists(v.get<std::string>(), why)) return true;
  ctx.problem(path, expected(), v.is_string() ? fmt::format("{}, {}", quotedText(v.get<std::string>()), why) : describeJson(v));
  return false;
}

void FieldCodec<TemplateRef>::read(const nlohmann::json& v, TemplateRef& out, ReadContext& ctx) {
  out = v.is_string() ? ctx.templateNamed(v.get<std::string>()) : TemplateRef{};
}

nlohmann::json FieldCodec<TemplateRef>::write(const TemplateRef& t) {
  if (!t) return nullptr;
  return t.name();
}

}  // namespace platform
