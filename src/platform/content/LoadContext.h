#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ComponentType;
struct ObjectSpec;
struct SceneDocument;
class ComponentRegistry;
class GameObject;

// Kinds of named content files that fields can refer to, each in its own folder.
enum class AssetKind { Sound, Skeleton };
const char* assetFolder(AssetKind kind);  // "sounds", "skeletons"
const char* assetNoun(AssetKind kind);    // "sound", "skeleton"

// A template named in a field, ready to be copied into a scene.
struct TemplateRef {
  std::shared_ptr<const SceneDocument> doc;
  explicit operator bool() const { return doc != nullptr; }
  const std::string& name() const;
};

// What field checks can ask while a file is being checked.
class CheckContext {
 public:
  virtual ~CheckContext() = default;
  virtual void problem(const std::string& fieldPath, std::string expected, std::string found) = 0;
  virtual const ObjectSpec* findObject(const std::string& reference, std::string& why) = 0;
  // The component types an object carries (for a template copy: its template's top object's too).
  virtual std::vector<const ComponentType*> componentsOf(const ObjectSpec& object) = 0;
  virtual bool templateExists(const std::string& name, std::string& why) = 0;
  virtual bool assetExists(AssetKind kind, const std::string& name, std::string& why) = 0;
  virtual const ComponentRegistry& registry() const = 0;
};

// What field reads can ask while a checked file is being copied into the scene.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual GameObject* findObject(const std::string& reference) = 0;
  virtual TemplateRef templateNamed(const std::string& name) = 0;
  virtual std::shared_ptr<const void> asset(AssetKind kind, const std::string& name) = 0;
};

}  // namespace platform
