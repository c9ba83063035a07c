#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace platform {

struct ComponentType;
struct SceneDocument;

// A component as a file describes it: its type and the fields the file sets.
struct ComponentSpec {
  const ComponentType* type = nullptr;
  nlohmann::json fields = nlohmann::json::object();
};

// An object as a file describes it. An object can be a copy of a template, with its own name,
// tag, active flag, transform, field overrides, extra components and extra children.
struct ObjectSpec {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position{};
  Vec3 rotation{};
  Vec3 scale{1, 1, 1};
  bool setsTag = false, setsActive = false, setsPosition = false, setsRotation = false, setsScale = false;
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
  std::shared_ptr<const SceneDocument> templ;          // set for a template copy
  std::map<std::string, nlohmann::json> overrides;     // component type -> fields, for a template copy
  std::string path;                                    // "Parent/Child", for messages
};

// What one scene or template may make, counting the objects its template copies bring
// (docs/scene-format.md). Files past these are refused, so that no file can exhaust the game's stack
// or memory.
inline constexpr int kMaxObjectDepth = 32;           // objects inside objects, the top ones at depth 1
inline constexpr int kMaxTemplateNesting = 16;       // copies of templates that themselves hold copies
inline constexpr int kMaxFilesInFiles = 64;          // files read while reading the files that name them
inline constexpr std::size_t kMaxObjects = 100000;   // objects made from one file
inline constexpr std::size_t kMaxComponents = 64;    // components on one object, its template's included

// How many components the object carries, those of the template it copies included.
std::size_t componentCountOf(const ObjectSpec& object);

// A scene or a template as loaded and checked.
struct SceneDocument {
  enum class Kind { Scene, Template };
  Kind kind = Kind::Scene;
  std::string name;  // "Level-1", "Player"
  std::string file;  // path for messages
  std::vector<ObjectSpec> roots;  // a template has exactly one
  // What the file makes, its template copies included: the deepest object, the deepest chain of
  // copies in copies, the number of objects.
  int depth = 0;
  int nesting = 0;
  std::size_t objectCount = 0;

  // Name and path index for references inside the file.
  std::multimap<std::string, const ObjectSpec*> byName;
  std::map<std::string, const ObjectSpec*> byPath;

  // The object a reference names: a unique name, or a path "Parent/Child". Null when there is no
  // such object or the name is shared; `why` then says which.
  const ObjectSpec* find(const std::string& reference, std::string* why = nullptr) const;
  void buildIndex();
};

}  // namespace platform
