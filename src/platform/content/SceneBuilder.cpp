/*
 * Turns a checked document into live engine objects, with each reference resolved in the file that
 * holds it. build() walks the descriptions depth first and queues every component's fields in
 * pending_ with the Scope of their file; applyFields() then reads that queue and activate()
 * switches on the roots. The lists are shared by all copies, so each public call empties them at
 * its start and calls finish() before it returns. Pending entries point into the document and the
 * scopes, which must stay put until applyFields() has run.
 */
#include "platform/content/SceneBuilder.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneDocument.h"

namespace platform {

// The objects made from one file, so that names in that file resolve to them.
class SceneBuilder::Scope : public ReadContext {
 public:
  explicit Scope(Engine& engine) : engine_(engine), library_(engine.content()) {}

  void begin(const SceneDocument& doc) {
    doc_ = &doc;
    objects_.clear();
    sorted_ = true;
  }
  void add(const ObjectSpec& desc, GameObject& object) {
    // Stays true only while descriptions arrive in rising address order. Children live in vectors
    // of their own, so a tree may arrive out of order; a template with a single object never needs
    // the sort.
    sorted_ = sorted_ && (objects_.empty() || objects_.back().first < &desc);
    objects_.emplace_back(&desc, &object);
  }

  GameObject* findObject(const std::string& reference) override {
    const ObjectSpec* desc = doc_->find(reference);
    if (!desc) return nullptr;
    if (!sorted_) {  // a scene's objects, looked up by each reference of its fields
      std::sort(objects_.begin(), objects_.end());
      sorted_ = true;
    }
    // The search can land on a higher address when the description was not built in this scope,
    // hence the second comparison.
    const auto it = std::lower_bound(objects_.begin(), objects_.end(), std::pair<const ObjectSpec*, GameObject*>{desc, nullptr});
    return it != objects_.end() && it->first == desc ? it->second : nullptr;
  }
  TemplateRef templateNamed(const std::string& name) override {
    TemplateRef templ{library_.templ(name)};
    if (templ) engine_.templateNamed(*templ.doc);  // copies of it may be made from now on
    return templ;
  }
  std::shared_ptr<const void> asset(AssetKind kind, const std::string& name) override {
    return library_.asset(kind, name);
  }

 private:
  const SceneDocument* doc_ = nullptr;
  Engine& engine_;
  ContentLibrary& library_;
  // By the address of the description each object was made from.
  std::vector<std::pair<const ObjectSpec*, GameObject*>> objects_;
  bool sorted_ = true;
};

SceneBuilder::SceneBuilder(Engine& engine, ComponentFilter keep) : engine_(engine), keep_(std::move(keep)) {}
SceneBuilder::~SceneBuilder() = default;

SceneBuilder::Scope& SceneBuilder::newScope(const SceneDocument& doc) {
  // Scopes are reused: with two made and both in use a third is created, and after finish() the
  // first is handed out again. They sit behind unique_ptr so that pointers in pending_ stay valid
  // when the vector grows.
  if (scopesInUse_ == scopes_.size()) scopes_.push_back(std::make_unique<Scope>(engine_));
  Scope& scope = *scopes_[scopesInUse_++];
  scope.begin(doc);
  return scope;
}

GameObject& SceneBuilder::build(const ObjectSpec& desc, GameObject* parent, Scope& scope) {
  GameObject* object;
  if (desc.templ) {
    // The copy is the template's top object, built in the template's own scope, then changed by the copy.
    Scope& inner = newScope(*desc.templ);
    // The inner call registers the object in the template's scope under the template's root;
    // scope.add below registers it again under desc, so references in both files reach the same
    // object.
    object = &build(desc.templ->roots.front(), parent, inner);
    object->setName(desc.name);
    if (desc.setsTag) object->setTag(desc.tag);
    if (desc.setsActive) object->activeSelf_ = desc.active;
    if (desc.setsPosition) object->setLocalPosition(desc.position);
    if (desc.setsRotation) object->setLocalRotation(desc.rotation);
    if (desc.setsScale) object->setLocalScale(desc.scale);
    // Queued after the template's own fields, so these win. They carry the outer scope, since
    // their references are written in the copying file. Only the first component of a type is
    // changed, and a type the object lacks is passed over.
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
    // Inside a template copy, desc is the template's own object and not the one that copies it.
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
    // Runs once all objects exist, since a read may ask its scope for an object built later. Keys
    // that are unknown to the type or not settable are skipped.
    for (const auto& [key, value] : p.fields->items())
      if (const FieldInfo* f = type->field(key); f && f->settable) f->read(*p.component, value, *p.scope);
  }
  pending_.clear();
}

void SceneBuilder::activate() {
  // A creation call may destroy what was made (a singleton's duplicate) or make more: held by handles.
  activating_.clear();
  for (auto* r : roots_) activating_.push_back(r->handle());
  for (auto& h : activating_)
    if (h && h->activeInHierarchy() && !h->isCondemned()) engine_.activateTree(*h);
}

// What the copy held goes, its memory stays for the next.
void SceneBuilder::finish() {
  roots_.clear();
  activating_.clear();
  scopesInUse_ = 0;
}

std::vector<GameObject*> SceneBuilder::instantiateScene(const SceneDocument& doc) {
  finish();  // in case a copy before was cut short by an error
  pending_.clear();
  Scope& scope = newScope(doc);
  for (const auto& desc : doc.roots) roots_.push_back(&build(desc, nullptr, scope));
  applyFields();
  activate();
  std::vector<GameObject*> standing;
  for (const auto& h : activating_)
    if (h && !h->isCondemned()) standing.push_back(h.get());
  finish();
  return standing;
}

GameObject& SceneBuilder::copyForMemory(const SceneDocument& doc) {
  finish();
  pending_.clear();
  Scope& scope = newScope(doc);
  GameObject& root = build(doc.roots.front(), nullptr, scope);
  applyFields();
  finish();
  makeWhatItWillNeed(root);
  return root;
}

void SceneBuilder::makeWhatItWillNeed(GameObject& object) {
  for (const auto& c : object.components()) c->makeWhatItWillNeed();
  for (GameObject* child : object.children()) makeWhatItWillNeed(*child);
}

GameObject* SceneBuilder::instantiateTemplate(const SceneDocument& doc, GameObject* parent,
                                              std::optional<Vec3> worldPosition) {
  finish();
  pending_.clear();
  Scope& scope = newScope(doc);
  GameObject& root = build(doc.roots.front(), parent, scope);
  // Set after the parent is known and before fields and creation calls, so those already find the
  // object in its place.
  if (worldPosition) root.setPosition(*worldPosition);
  applyFields();
  roots_.push_back(&root);
  activate();
  // Asked of the handle rather than of root, which the creation calls may have destroyed.
  GameObject* made = activating_.front().get();
  finish();
  return made;
}

}  // namespace platform
