/*
 * Walks the object tree of a parsed document and compares the field values in it with what the
 * component types declare, adding what it finds to the caller's list. checkAll starts at the roots
 * and checkObject works downwards, keeping in object_ and component_ the place that problem() puts
 * into a message. A field's own check gets the checker as its context; templateExists and
 * assetExists load the named file through the library, so that its problems can join the same
 * list.
 */
#include "platform/content/DocumentChecker.h"

#include <fmt/format.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/Log.h"

namespace platform {

DocumentChecker::DocumentChecker(ContentLibrary& library, const SceneDocument& doc, std::vector<ContentProblem>& problems)
    : library_(library), doc_(doc), problems_(problems) {}

const ComponentRegistry& DocumentChecker::registry() const { return library_.registry(); }

namespace {
// What a required field takes: a reference's "or null" does not hold for it.
std::string requiredValue(const FieldInfo& f) {
  constexpr std::string_view orNull = ", or null";
  const std::string& e = f.expected;
  // "a coin, or null" gives "a coin"; a text without that ending comes back unchanged.
  return e.ends_with(orNull) ? e.substr(0, e.size() - orNull.size()) : e;
}
}  // namespace

void DocumentChecker::checkAll() {
  for (const auto& root : doc_.roots) checkObject(root);
}

void DocumentChecker::checkObject(const ObjectSpec& object) {
  object_ = &object;
  for (const auto& c : object.components) {
    component_ = c.type->name;
    checkFields(*c.type, c.fields, true);
  }
  if (object.templ) {
    const auto types = componentsOf(object);
    for (const auto& [typeName, fields] : object.overrides) {
      component_ = typeName;
      const ComponentType* type = nullptr;
      for (const auto* t : types)
        if (t->name == typeName) type = t;
      if (!type) {
        problem("override", fmt::format("the name of a component on the template \"{}\"", object.templ->name),
                fmt::format("{}, which that template does not have", quotedText(typeName)));
        continue;
      }
      // An override holds just the changes, so a required field left out is no problem here; one
      // set to null still is.
      checkFields(*type, fields, false);
    }
  }
  component_.clear();
  // Children come last: the call moves object_ to the child and does not put it back.
  for (const auto& child : object.children) checkObject(child);
}

void DocumentChecker::checkFields(const ComponentType& type, const nlohmann::json& fields, bool checkRequired) {
  for (const auto& [key, value] : fields.items()) {
    const FieldInfo* f = type.field(key);
    if (!f) {
      std::vector<std::string> names;
      for (const auto& known : type.fields)
        if (known.settable) names.push_back(known.name);
      const std::string near = closestWord(key, names);
      problem(key, fmt::format("one of the fields of {}", type.name),
              near.empty() ? "an unknown field" : fmt::format("an unknown field (did you mean \"{}\"?)", near));
      continue;
    }
    if (!f->settable) {
      problem(key, "a field a file can set", "a value the game works out itself");
      continue;
    }
    // A required field set to null is as good as left out: the component would run without it.
    if (f->required && value.is_null()) {
      problem(key, requiredValue(*f), "null (this field is required)");
      continue;
    }
    f->check(value, *this, key);
  }
  if (!checkRequired) return;
  // contains() is true for a field given as null, which the loop above has already reported, so it
  // does not come up twice.
  for (const auto& f : type.fields)
    if (f.required && !fields.contains(f.name)) problem(f.name, requiredValue(f), "nothing (this field is required)");
}

void DocumentChecker::problem(const std::string& fieldPath, std::string expected, std::string found) {
  ContentProblem p;
  p.file = doc_.file;
  p.object = object_ ? object_->path : "";
  p.component = component_;
  p.field = fieldPath;
  p.expected = std::move(expected);
  p.found = std::move(found);
  addProblem(problems_, std::move(p));
}

// insert().second is true just the first time a path comes in, so callers must spell a file's path
// the same way each time; both take it from fileFor.
void DocumentChecker::addProblemsOf(const std::string& usedFile, const std::vector<ContentProblem>& problems) {
  if (reported_.insert(usedFile).second) addProblems(problems_, problems);
}

const ObjectSpec* DocumentChecker::findObject(const std::string& reference, std::string& why) {
  return doc_.find(reference, &why);
}

// Types from the template come first, then the object's own: a template with Rotate and an object
// adding CoinPickup give Rotate, CoinPickup. A template whose root uses another template is
// followed down the chain.
std::vector<const ComponentType*> DocumentChecker::componentsOf(const ObjectSpec& object) {
  std::vector<const ComponentType*> out;
  if (object.templ && !object.templ->roots.empty()) out = componentsOf(object.templ->roots.front());
  for (const auto& c : object.components) out.push_back(c.type);
  return out;
}

// False means the reference itself is wrong, with the reason in `why`. A template that is there
// but broken gives true, and its problems go into the list instead.
bool DocumentChecker::templateExists(const std::string& name, std::string& why) {
  // A template that names itself in a field, or names one that names it back, would make copies of
  // itself while the game runs, each making more, until memory runs out.
  if (library_.templateBeingRead(name)) {
    why = "which is this template itself or one that uses it: its copies would make copies of it without end";
    return false;
  }
  try {
    library_.templ(name);
    return true;
  } catch (const ContentFailure& failure) {
    if (!isSafeContentName(name) || !std::filesystem::exists(library_.fileFor("templates", name))) {
      why = fmt::format("which names no template (there is no {})", shownText(library_.fileFor("templates", name).string(), 300));
      return false;
    }
    addProblemsOf(library_.fileFor("templates", name).string(), failure.problems());
    return true;
  }
}

bool DocumentChecker::assetExists(AssetKind kind, const std::string& name, std::string& why) {
  const auto file = library_.fileFor(assetFolder(kind), name);
  if (!isSafeContentName(name) || !std::filesystem::exists(file)) {
    why = fmt::format("which names no {} (there is no {})", assetNoun(kind), shownText(file.string(), 300));
    return false;
  }
  try {
    // The result is dropped: the call is made to bring out the asset's problems now, and a broken
    // asset still counts as existing.
    library_.asset(kind, name);
  } catch (const ContentFailure& failure) {
    addProblemsOf(file.string(), failure.problems());
  }
  return true;
}

}  // namespace platform
