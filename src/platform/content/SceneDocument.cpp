/*
 * Builds and searches the name and path index of a document, and counts an object's components
 * through its chain of templates. The index holds addresses into roots, so roots must not change
 * without another buildIndex().
 */
#include "platform/content/SceneDocument.h"

#include <fmt/format.h>

namespace platform {

static void indexObject(SceneDocument& doc, const ObjectSpec& object) {
  doc.byName.emplace(object.name, &object);
  // Of equal paths the first object stays, while equal names are all kept so that find() can count
  // them.
  doc.byPath.emplace(object.path, &object);
  for (const auto& child : object.children) indexObject(doc, child);
}

void SceneDocument::buildIndex() {
  byName.clear();
  byPath.clear();
  for (const auto& root : roots) indexObject(*this, root);
}

const ObjectSpec* SceneDocument::find(const std::string& reference, std::string* why) const {
  if (reference.find('/') != std::string::npos) {
    auto it = byPath.find(reference);
    if (it != byPath.end()) return it->second;
    if (why) *why = "which is no object path in this file";
    return nullptr;
  }
  const auto count = byName.count(reference);
  if (count == 1) return byName.find(reference)->second;
  if (why)
    *why = count == 0 ? "which names no object in this file"
                      : fmt::format("which names {} objects in this file (give a path such as \"Parent/{}\")", count, reference);
  return nullptr;
}

// With 2 components of its own and a template root carrying 3, the result is 5.
std::size_t componentCountOf(const ObjectSpec& object) {
  std::size_t n = object.components.size();
  if (object.templ && !object.templ->roots.empty()) n += componentCountOf(object.templ->roots.front());
  return n;
}

}  // namespace platform
