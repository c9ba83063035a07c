#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/content/LoadContext.h"

namespace platform {

class Component;
class Engine;
struct ComponentType;
class GameObject;
struct ObjectSpec;
struct SceneDocument;

// Copies a checked scene or template into the engine. It works in three passes, so that every
// reference inside the copy points into the copy: create every object and component, then set the
// fields (template fields first, then the copy's overrides), then give the new objects their
// creation and activation calls in creation order.
//
// The engine keeps its builders and uses them again, with the memory of their lists, so that a copy
// made in the middle of a level (a jump's dust) allocates nothing here.
class SceneBuilder {
 public:
  // Which components of the files are made, by their type and the object the file gives them; the
  // others are left out (an editor's copy of a level that only shows it). Without one, every
  // component is made.
  using ComponentFilter = std::function<bool(const ComponentType& type, const ObjectSpec& object)>;

  explicit SceneBuilder(Engine& engine, ComponentFilter keep = {});
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Returns the scene's top objects (those still there after their creation calls).
  std::vector<GameObject*> instantiateScene(const SceneDocument& doc);
  GameObject* instantiateTemplate(const SceneDocument& doc, GameObject* parent, std::optional<Vec3> worldPosition);
  // A copy of a template whose fields are set and whose components have made what they will need
  // (Component::makeWhatItWillNeed), but which is never switched on: its memory is what counts.
  GameObject& copyForMemory(const SceneDocument& doc);

 private:
  class Scope;
  struct PendingFields {
    Scope* scope;
    Component* component;
    const nlohmann::json* fields;
  };

  GameObject& build(const ObjectSpec& desc, GameObject* parent, Scope& scope);
  Scope& newScope(const SceneDocument& doc);
  void applyFields();
  void activate();
  void finish();
  static void makeWhatItWillNeed(GameObject& object);

  Engine& engine_;
  ComponentFilter keep_;
  std::vector<std::unique_ptr<Scope>> scopes_;  // the first `scopesInUse_` belong to the copy being made
  std::size_t scopesInUse_ = 0;
  std::vector<PendingFields> pending_;
  std::vector<GameObject*> roots_;
  std::vector<Handle<GameObject>> activating_;
};

}  // namespace platform
