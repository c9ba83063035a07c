#pragma once
// Template members of GameObject, kept apart so the class reads on its own.
#include "platform/Component.h"
#include "platform/Engine.h"

namespace platform {

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
Handle<T> GameObject::getComponentHandle() const {
  T* t = getComponent<T>();
  return t ? t->template handleAs<T>() : Handle<T>();
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto* child : children_)
    if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto* child : children_) {
    auto more = child->getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
T& GameObject::addComponent() {
  auto component = std::make_unique<T>();
  T& ref = *component;
  engine_->addComponent(*this, std::move(component));
  return ref;
}

}  // namespace platform
