#include "progress/LevelFingerprint.h"

#include <cstdint>
#include <cstring>
#include <set>

#include <fmt/format.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneDocument.h"

namespace game {

namespace {

// FNV-1a over 64 bits: enough to tell two versions of a level apart, not a guard against forgery
// (a ghost is only ever drawn).
class Fnv {
 public:
  void add(const std::string& text) {
    add(text.data(), text.size());
    add("\0", 1);  // "ab" + "c" and "a" + "bc" differ
  }
  void add(float value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    add(bytes, sizeof value);
  }
  void add(const platform::Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  std::uint64_t value() const { return hash_; }

 private:
  void add(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  }
  std::uint64_t hash_ = 14695981039346656037ull;
};

void addObject(Fnv& h, const platform::ObjectSpec& o, std::set<const platform::SceneDocument*>& templates);

void addDocument(Fnv& h, const platform::SceneDocument& doc, std::set<const platform::SceneDocument*>& templates) {
  h.add(doc.name);
  for (const auto& root : doc.roots) addObject(h, root, templates);
}

void addObject(Fnv& h, const platform::ObjectSpec& o, std::set<const platform::SceneDocument*>& templates) {
  h.add(o.name);
  h.add(o.tag);
  h.add(std::string(o.active ? "on" : "off"));
  h.add(o.position);
  h.add(o.rotation);
  h.add(o.scale);
  for (const auto& c : o.components) {
    h.add(c.type ? c.type->name : std::string());
    h.add(c.fields.dump());
  }
  for (const auto& [type, fields] : o.overrides) {
    h.add(type);
    h.add(fields.dump());
  }
  if (o.templ) {
    h.add(std::string("copy of"));
    h.add(o.templ->name);
    // A template used many times counts once: its content is the same for every copy.
    if (templates.insert(o.templ.get()).second) addDocument(h, *o.templ, templates);
  }
  for (const auto& child : o.children) addObject(h, child, templates);
}

}  // namespace

std::string levelFingerprint(platform::ContentLibrary& content, const std::string& scene) {
  Fnv h;
  std::set<const platform::SceneDocument*> templates;
  addDocument(h, *content.scene(scene), templates);
  return fmt::format("{:016x}", h.value());
}

}  // namespace game
