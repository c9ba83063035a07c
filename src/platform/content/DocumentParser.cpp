/*
 * Turns the JSON of a scene or template into a tree of ObjectSpec in the document, adding a
 * problem for each part it refuses and mostly reading on, so that one pass can report many. parse
 * checks the outer shape and hands the objects to parseObject, which calls itself for children and
 * gets templates through the lookup it was given. On the way back up, Made carries the depth,
 * template nesting and object count of what was read, and checkLimits stores them in the document,
 * where a file that copies this one as a template finds them. Field values of components are
 * copied as they stand, not checked here.
 */
#include "platform/content/DocumentParser.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/JsonText.h"
#include "platform/Log.h"

namespace platform {

using nlohmann::json;

namespace {
// Serves both to refuse unknown keys and to suggest a near one, so a key that parseObject learns
// to read must be added here too.
const std::vector<std::string> kObjectKeys = {"name",       "tag",      "active",   "position", "rotation", "scale",
                                              "components", "children", "template", "override", std::string(kCommentKey)};

std::string unknownKey(const std::string& key, const std::vector<std::string>& known) {
  const std::string near = closestWord(key, known);
  return near.empty() ? fmt::format("an unknown key {}", quotedText(key))
                      : fmt::format("an unknown key {} (did you mean \"{}\"?)", quotedText(key), near);
}
}  // namespace

DocumentParser::DocumentParser(const ComponentRegistry& registry, SceneDocument& doc,
                               std::vector<ContentProblem>& problems, TemplateLookup lookupTemplate)
    : registry_(registry), doc_(doc), problems_(problems), lookupTemplate_(std::move(lookupTemplate)) {}

// An empty object, component or field means that the problem does not belong to one, as with a
// fault of the file as a whole.
void DocumentParser::problem(const std::string& object, const std::string& component, const std::string& field,
                             std::string expected, std::string found) {
  ContentProblem p;
  p.file = doc_.file;
  p.object = object;
  p.component = component;
  p.field = field;
  p.expected = std::move(expected);
  p.found = std::move(found);
  addProblem(problems_, std::move(p));
}

// Takes a child into its parent's figures. A parent at {1, 0, 1} given a child of depth 3, nesting
// 2 and count 5 becomes {4, 2, 6}: the child sits one level lower, but being a child adds no
// template nesting. Capping the count also keeps the sum from overflowing, however many copies
// multiply it.
void DocumentParser::Made::add(const Made& child) {
  depth = std::max(depth, child.depth + 1);
  nesting = std::max(nesting, child.nesting);
  count = std::min(count + child.count, kMaxObjects + 1);  // past the limit the exact number does not matter
}

// The figures are stored even when the count is over the limit; parseObject reads them from a
// template's document when another file copies it.
void DocumentParser::checkLimits(const Made& made) {
  doc_.depth = made.depth;
  doc_.nesting = made.nesting;
  doc_.objectCount = made.count;
  if (made.count > kMaxObjects)
    problem("", "", "", fmt::format("at most {} objects in one file, counting those its template copies bring", kMaxObjects),
            fmt::format("more than {}", kMaxObjects));
}

void DocumentParser::parse(const json& root) {
  const bool isTemplate = doc_.kind == SceneDocument::Kind::Template;
  const std::string body = isTemplate ? "object" : "objects";
  const std::string shape = isTemplate ? "{\"format\": 1, \"object\": {...}}" : "{\"format\": 1, \"objects\": [...]}";
  if (!root.is_object()) {
    problem("", "", "", "a file of the form " + shape, describeJson(root));
    return;
  }
  // Unknown keys and a wrong format are reported without stopping, so the problems of the objects
  // come out in the same pass.
  for (const auto& [key, value] : root.items())
    if (key != "format" && key != body && key != kCommentKey)
      problem("", "", key, "a file of the form " + shape, unknownKey(key, {"format", body}));

  // The contains() test has to come first: operator[] on a const json with a missing key is
  // undefined behaviour.
  if (!root.contains("format")) problem("", "", "format", "the file format, \"format\": 1", "nothing");
  else if (root["format"] != 1) problem("", "", "format", "1 (the only format this game reads)", describeJson(root["format"]));

  if (isTemplate) {
    if (!root.contains("object") || !root["object"].is_object()) {
      problem("", "", "object", "the template's object, {\"name\": ...}", root.contains("object") ? describeJson(root["object"]) : "nothing");
      return;
    }
    doc_.roots.emplace_back();
    checkLimits(parseObject(root["object"], doc_.roots.back(), "", 1));
    return;
  }
  if (!root.contains("objects") || !root["objects"].is_array()) {
    problem("", "", "objects", "the scene's objects, a list [{\"name\": ...}, ...]",
            root.contains("objects") ? describeJson(root["objects"]) : "nothing");
    return;
  }
  Made scene;
  for (const auto& j : root["objects"]) {
    doc_.roots.emplace_back();
    // Merged by hand and not with Made::add, because the scene is no object and adds no level: top
    // objects 2 and 3 deep make a scene 3 deep, not 4.
    const Made top = parseObject(j, doc_.roots.back(), "", 1);
    scene.depth = std::max(scene.depth, top.depth);
    scene.nesting = std::max(scene.nesting, top.nesting);
    scene.count = std::min(scene.count + top.count, kMaxObjects + 1);
  }
  checkLimits(scene);
}

// Fills `out` in place and returns the figures of the whole subtree. `depth` is this object's own
// level, 1 for a root. The path is settled before anything else is read, since the later problems
// are reported under it. The template has to be read before the components and children: the
// component limit counts what it brings, and its figures replace `made`, which would wipe out
// children added earlier.
DocumentParser::Made DocumentParser::parseObject(const json& j, ObjectSpec& out, const std::string& parentPath, int depth) {
  Made made{1, 0, 1};
  const std::string placeholder = parentPath.empty() ? "(unnamed)" : parentPath + "/(unnamed)";
  if (!j.is_object()) {
    problem(placeholder, "", "", "an object such as {\"name\": \"Coin\", ...}", describeJson(j));
    out.path = placeholder;
    return made;
  }
  // "/" joins names into paths, "Coin" under "Level" being "Level/Coin", so a name containing it
  // would be ambiguous. An object with a bad name is still read, under a placeholder path.
  if (j.contains("name") && j["name"].is_string() && !j["name"].get<std::string>().empty() &&
      j["name"].get<std::string>().find('/') == std::string::npos) {
    out.name = j["name"].get<std::string>();
    out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
  } else {
    out.path = placeholder;
    problem(out.path, "", "name", "a name without \"/\"", j.contains("name") ? describeJson(j["name"]) : "nothing");
  }

  for (const auto& [key, value] : j.items())
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
      problem(out.path, "", key, "one of the keys of an object", unknownKey(key, kObjectKeys));

  if (j.contains("tag")) {
    if (j["tag"].is_string()) {
      out.tag = j["tag"].get<std::string>();
      // Set just when a usable value was read, so that a value from the file can be told from the
      // default.
      out.setsTag = true;
    } else {
      problem(out.path, "", "tag", "a text in double quotes", describeJson(j["tag"]));
    }
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean()) {
      out.active = j["active"].get<bool>();
      out.setsActive = true;
    } else {
      problem(out.path, "", "active", "true or false", describeJson(j["active"]));
    }
  }
  parseTransform(j, out);

  if (j.contains("template")) {
    std::string why;
    if (!j["template"].is_string()) {
      problem(out.path, "", "template", "the name of a template in content/templates", describeJson(j["template"]));
    } else {
      out.templ = lookupTemplate_(j["template"].get<std::string>(), why);
      if (!out.templ && !why.empty())
        problem(out.path, "", "template", "the name of a template in content/templates",
                fmt::format("{}, {}", quotedText(j["template"].get<std::string>()), why));
    }
  }
  if (out.templ) {
    // The object stands in the place of the template's root, so the figures are taken over and not
    // added to its own: a template 3 deep, with nesting 1 and 5 objects, gives {3, 2, 5}.
    made = {out.templ->depth, out.templ->nesting + 1, out.templ->objectCount};
    // One is taken off because the template's root sits at this object's level: a template 3 deep
    // used at depth 4 reaches depth 6.
    if (depth - 1 + made.depth > kMaxObjectDepth)
      problem(out.path, "", "template", fmt::format("objects nested at most {} deep, counting those of template copies", kMaxObjectDepth),
              fmt::format("a copy that reaches {} deep", depth - 1 + made.depth));
    if (made.nesting > kMaxTemplateNesting)
      problem(out.path, "", "template", fmt::format("template copies inside template copies at most {} deep", kMaxTemplateNesting),
              fmt::format("{} deep", made.nesting));
  }
  if (j.contains("override")) {
    // Looks at the key, not at out.templ, so a template that could not be found does not cause a
    // second problem about its overrides.
    if (!j.contains("template")) problem(out.path, "", "override", "\"override\" only together with \"template\"", "no template");
    else parseOverrides(j["override"], out);
  }
  if (j.contains("components")) parseComponents(j["components"], out);
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      // An empty list is accepted even at the deepest level, since it adds nothing below.
      problem(out.path, "", "children", "a list of objects", describeJson(j["children"]));
    } else if (!j["children"].empty() && depth >= kMaxObjectDepth) {
      // Not read any further: no file may nest the game's objects (and its stack) without end.
      problem(out.path, "", "children", fmt::format("objects nested at most {} deep", kMaxObjectDepth),
              fmt::format("children at depth {}", depth + 1));
    } else {
      for (const auto& child : j["children"]) {
        out.children.emplace_back();
        // The reference to the new child stays valid during the call, which adds to the child's
        // own list and not to this one.
        made.add(parseObject(child, out.children.back(), out.path, depth + 1));
      }
    }
  }
  return made;
}

// Numbers are checked as the floats they are kept in: 1e308 is a double but no float.
bool DocumentParser::parseVec3(const json& v, Vec3& out, bool allowNumberAsZ) {
  if (allowNumberAsZ && v.is_number()) {
    const auto z = jsonFloat(v);
    if (z) out = {0, 0, *z};
    return z.has_value();
  }
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
  float parts[3] = {0, 0, 0};
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto n = jsonFloat(v[i]);
    if (!n) return false;
    parts[i] = *n;
  }
  out = {parts[0], parts[1], parts[2]};
  return true;
}

void DocumentParser::parseTransform(const json& j, ObjectSpec& out) {
  if (j.contains("position")) {
    if (parseVec3(j["position"], out.position, false)) out.setsPosition = true;
    else problem(out.path, "", "position", "a position such as [x, y] or [x, y, z]", describeJson(j["position"]));
  }
  if (j.contains("rotation")) {
    // Two numbers would turn about x and y only, which a level never shows: such a slip is refused.
    const bool pair = j["rotation"].is_array() && j["rotation"].size() == 2;
    if (!pair && parseVec3(j["rotation"], out.rotation, true)) out.setsRotation = true;
    else problem(out.path, "", "rotation", "degrees about z, such as 90, or [x, y, z]", describeJson(j["rotation"]));
  }
  if (j.contains("scale")) {
    const json& s = j["scale"];
    // A number too large for a float gives no value here, and parseVec3 then refuses it for not
    // being a list, so it ends in the problem below.
    if (const auto uniform = s.is_number() ? jsonFloat(s) : std::nullopt) {
      const float k = *uniform;
      out.scale = {k, k, k};
      out.setsScale = true;
    } else if (parseVec3(s, out.scale, false)) {
      // parseVec3 leaves z at 0, which would flatten the object, so [2, 3] is made {2, 3, 1}.
      if (s.size() == 2) out.scale.z = 1;
      out.setsScale = true;
    } else {
      problem(out.path, "", "scale", "a number or a scale such as [x, y] or [x, y, z]", describeJson(s));
    }
  }
}

void DocumentParser::parseComponents(const json& list, ObjectSpec& out) {
  if (!list.is_array()) {
    problem(out.path, "", "components", "a list of components such as [{\"type\": \"Rotate\", ...}]", describeJson(list));
    return;
  }
  // Not read any further: every look for a component of an object goes through its list.
  const std::size_t fromTemplate = componentCountOf(out);
  if (fromTemplate + list.size() > kMaxComponents) {
    problem(out.path, "", "components",
            fmt::format("at most {} components on one object, counting those of its template", kMaxComponents),
            fromTemplate > 0 ? fmt::format("{} and {} from its template", list.size(), fromTemplate)
                             : fmt::format("{}", list.size()));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    // The index is the place in the file's list, from 0. Refused entries are skipped, so later
    // components may sit at a lower index in out.components.
    const std::string where = fmt::format("components[{}]", i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      problem(out.path, "", where, "a component such as {\"type\": \"Rotate\", ...}",
              c.is_object() ? "no \"type\"" : describeJson(c));
      continue;
    }
    const std::string typeName = c["type"].get<std::string>();
    const ComponentType* type = registry_.find(typeName);
    // A registered type without a create function is refused just like an unknown name.
    if (!type || !type->create) {
      const std::string near = registry_.suggest(typeName);
      problem(out.path, "", where + ".type", "the name of a component type",
              near.empty() ? fmt::format("{}, which is no component type", quotedText(typeName))
                           : fmt::format("{}, which is no component type (did you mean \"{}\"?)", quotedText(typeName), near));
      continue;
    }
    ComponentSpec desc;
    desc.type = type;
    // "type" and the comment key are left out because DocumentChecker takes each key in `fields`
    // for a field name and would report them as unknown.
    for (const auto& [key, value] : c.items())
      if (key != "type" && key != kCommentKey) desc.fields[key] = value;
    out.components.push_back(std::move(desc));
  }
}

// Type names are not checked here; DocumentChecker compares them with the components the object
// has. An entry that is not an object is skipped and the others are kept.
void DocumentParser::parseOverrides(const json& j, ObjectSpec& out) {
  if (!j.is_object()) {
    problem(out.path, "", "override", "an object such as {\"CoinPickup\": {\"count\": 5}}", describeJson(j));
    return;
  }
  for (const auto& [typeName, fields] : j.items()) {
    if (typeName == kCommentKey) continue;
    if (!fields.is_object()) {
      problem(out.path, typeName, "override", "the fields to change, such as {\"speed\": 3}", describeJson(fields));
      continue;
    }
    nlohmann::json changed = fields;
    // Removes the comment key at the top level of the fields only; values nested deeper are copied
    // as they are.
    changed.erase(kCommentKey);
    out.overrides[typeName] = std::move(changed);
  }
}

}  // namespace platform
