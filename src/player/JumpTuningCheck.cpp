/*
 * Walks the object trees of loaded templates and scenes and collects a warning for each positive
 * `minJumpVel` it meets. Both entry points hand a load call to checkFile, which passes each root
 * to checkObject, and that calls warnIfRising for an object's own components and for its
 * overrides. One vector is passed down by reference through all of them, so warnings come out in
 * the order of the walk.
 */
#include "player/JumpTuningCheck.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"

namespace game {

namespace {

constexpr const char* kComponent = "PlayerCharacterController";
constexpr const char* kField = "minJumpVel";

void warnIfRising(const nlohmann::json& fields, const platform::SceneDocument& doc, const platform::ObjectSpec& o,
                  std::vector<platform::ContentProblem>& out) {
  // A missing field, a value that is not a number, zero and a negative number all end here without
  // a warning: -0.4 and 0 pass, 0.1 is reported.
  const auto value = fields.find(kField);
  if (value == fields.end() || !value->is_number() || !(value->get<double>() > 0)) return;
  platform::ContentProblem p;
  p.file = doc.file;
  p.object = o.path;
  p.component = kComponent;
  p.field = kField;
  p.expected = "zero or a negative number (the fastest fall while the jump is held)";
  p.found = platform::describeJson(*value) + ": a held jump would rise for ever";
  out.push_back(std::move(p));
}

void checkObject(const platform::SceneDocument& doc, const platform::ObjectSpec& o,
                 std::vector<platform::ContentProblem>& out) {
  for (const auto& c : o.components)
    if (c.type && c.type->name == kComponent) warnIfRising(c.fields, doc, o, out);
  // A copy's own override; what the template itself sets is reported with the template.
  if (const auto it = o.overrides.find(kComponent); it != o.overrides.end()) warnIfRising(it->second, doc, o, out);
  // Depth first: an object's own warnings come before those of its children.
  for (const auto& child : o.children) checkObject(doc, child, out);
}

// Takes the load as a callable so that it runs inside the try block. A ContentFailure then ends
// the check of this file alone, and the caller's loop goes on to the next name.
template <class Load>
void checkFile(const Load& load, std::vector<platform::ContentProblem>& warnings) {
  try {
    const std::shared_ptr<const platform::SceneDocument> doc = load();
    for (const auto& root : doc->roots) checkObject(*doc, root, warnings);
  } catch (const platform::ContentFailure&) {
    // reported with the file's own problems
  }
}

}  // namespace

std::vector<platform::ContentProblem> checkJumpTuning(platform::ContentLibrary& content) {
  std::vector<platform::ContentProblem> warnings;
  for (const auto& name : content.namesIn("templates")) checkFile([&] { return content.templ(name); }, warnings);
  for (const auto& name : content.namesIn("scenes")) checkFile([&] { return content.scene(name); }, warnings);
  return warnings;
}

std::vector<platform::ContentProblem> checkJumpTuning(platform::ContentLibrary& content, const std::string& scene) {
  std::vector<platform::ContentProblem> warnings;
  checkFile([&] { return content.scene(scene); }, warnings);
  return warnings;
}

}  // namespace game
