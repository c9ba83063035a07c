#include "platform/content/SceneBuilder.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneDocument.h"

namespace platform {

// The objects made from one file, so that names in that file resolve to them.
class SceneBuilder::Scope : public ReadContext {
 public:
  Scope(const SceneDocument& doc, ContentLibrary& library) : doc_(doc), library_(library) {}

  void add(const ObjectSpec& desc, GameObject& object) { objects_[&desc] = &object; }

  GameObject* findObject(const std::string& reference) override {
    const ObjectSpec* desc = doc_.find(reference);
    if (!desc) return nullptr;
    auto it = objects_.find(desc);
    return it == objects_.end() ? nullptr : it->second;
  }
  TemplateRef templateNamed(const std::string& name) override { return {library_.templ(name)}; }
  std::shared_ptr<const void> asset(AssetKind kind, const std::string& name) override {
    return library_.asset(kind, name);
  }

 private:
  const SceneDocument& doc_;
  ContentLibrary& library_;
  std::unordered_map<const ObjectSpec*, GameObject*> objects_;
};

SceneBuilder::SceneBuilder(Engine& engine, ComponentFilter keep) : engine_(engine), keep_(std::move(keep)) {}
SceneBuilder::~SceneBuilder() = default;

SceneBuilder::Scope& SceneBuilder::newScope(const SceneDocument& doc) {
  scopes_.push_back(std::make_unique<Scope>(doc, engine_.content()));
  return *scopes_.back();
}

GameObject& SceneBuilder::build(const ObjectSpec& desc, GameObject* parent, Scope& scope) {
  GameObject* object;
  if (desc.templ) {
    // The copy is the template's top object, built in the template's own scope, then changed by the copy.
    Scope& inner = newScope(*desc.templ);
    object = &build(desc.templ->roots.front(), parent, inner);
    object->setName(desc.name);
    if (desc.setsTag) object->setTag(desc.tag);
    if (desc.setsActive) object->activeSelf_ = desc.active;
    if (desc.setsPosition) object->setLocalPosition(desc.position);
    if (desc.setsRotation) object->setLocalRotation(desc.rotation);
    if (desc.setsScale) object->setLocalScale(desc.scale);
    for (const auto& [typeName, fields] : desc.overrides)
      for (const auto& c : object->components())
        if (c->type() && c->type()->name == typeName) {
          pending_.push_back({&scope, c.get(), &fields});
          break;
        }
  } else {
    object = &engine_.newObject(desc.name, parent);
    object->setTag(desc.tag);
    object->activeSelf_ = desc.active;
    object->setLocalPosition(desc.position);
    object->setLocalRotation(desc.rotation);
    object->setLocalScale(desc.scale);
  }
  for (const auto& c : desc.components) {
    if (keep_ && !keep_(*c.type, desc)) continue;
    auto component = c.type->create();
    Component* raw = component.get();
    engine_.attachComponent(*object, std::move(component));
    pending_.push_back({&scope, raw, &c.fields});
  }
  scope.add(desc, *object);
  for (const auto& child : desc.children) build(child, object, scope);
  return *object;
}

void SceneBuilder::applyFields() {
  for (const auto& p : pending_) {
    const ComponentType* type = p.component->type();
    for (const auto& [key, value] : p.fields->items())
      if (const FieldInfo* f = type->field(key); f && f->settable) f->read(*p.component, value, *p.scope);
  }
  pending_.clear();
}

void SceneBuilder::activate(const std::vector<GameObject*>& roots) {
  std::vector<Handle<GameObject>> handles;
  for (auto* r : roots) handles.push_back(r->handle());
  for (auto& h : handles)
    if (h && h->activeInHierarchy() && !h->isCondemned()) engine_.activateTree(*h);
}

std::vector<GameObject*> SceneBuilder::instantiateScene(const SceneDocument& doc) {
  Scope& scope = newScope(doc);
  std::vector<GameObject*> roots;
  for (const auto& desc : doc.roots) roots.push_back(&build(desc, nullptr, scope));
  applyFields();
  std::vector<Handle<GameObject>> handles;
  for (GameObject* root : roots) handles.push_back(root->handle());
  activate(roots);
  std::vector<GameObject*> standing;
  for (const auto& h : handles)
    if (h && !h->isCondemned()) standing.push_back(h.get());
  return standing;
}

GameObject* SceneBuilder::instantiateTemplate(const SceneDocument& doc, GameObject* parent,
                                              std::optional<Vec3> worldPosition) {
  Scope& scope = newScope(doc);
  GameObject& root = build(doc.roots.front(), parent, scope);
  if (worldPosition) root.setPosition(*worldPosition);
  applyFields();
  auto handle = root.handle();
  activate({&root});
  return handle.get();
}

}  // namespace platform
