/*
 * Checks that the level range and variants named by the GameSettings component of the "Systems"
 * template have their scenes, and lists those scenes. Both public functions find the component
 * with findSettings and the existing base scenes with levelsWithScenes. checkLevelCatalogue
 * collects problems and returns them, naming missing levels one by one; catalogueLevelScenes
 * throws on the first obstacle and gives only a count of missing levels. The pointers from
 * findSettings lead into the template's document, so each function holds that document while it
 * uses them.
 */
#include "game/LevelCatalogueCheck.h"

#include <algorithm>
#include <charconv>
#include <set>

#include <fmt/format.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/Log.h"

namespace game {

namespace {

// Searches depth first, an object's own components before its children, and the first match wins.
// `out` is written only on a match, so callers start it at nullptr and can test it afterwards.
const platform::ObjectSpec* findSettings(const platform::ObjectSpec& o, const platform::ComponentSpec** out) {
  for (const auto& c : o.components)
    if (c.type->name == "GameSettings") {
      *out = &c;
      return &o;
    }
  for (const auto& child : o.children)
    if (auto* found = findSettings(child, out)) return found;
  return nullptr;
}

// The level numbers from `minLvl` to `maxLvl` that have a scene "Level-N", found from the scenes there
// are: a range of millions of level numbers costs what the content folder holds, not what the range does.
std::set<long long> levelsWithScenes(const platform::ContentLibrary& content, int minLvl, int maxLvl) {
  std::set<long long> found;
  for (const std::string& name : content.namesIn("scenes")) {
    if (!name.starts_with("Level-")) continue;
    const char* digits = name.data() + 6;
    int n = 0;
    // A minus sign is read too, so "Level--3" stands for level -3. A number too large for int sets
    // `ec` and the name is passed over.
    const auto [end, ec] = std::from_chars(digits, name.data() + name.size(), n);
    // Only the name the game makes for the number: "Level-7", not "Level-07" or "Level-7b".
    if (ec == std::errc() && end == name.data() + name.size() && fmt::format("Level-{}", n) == name && n >= minLvl &&
        n <= maxLvl && content.sceneExists(name))
      found.insert(n);
  }
  return found;
}

}  // namespace

std::vector<platform::ContentProblem> checkLevelCatalogue(platform::ContentLibrary& content) {
  std::vector<platform::ContentProblem> problems;
  std::shared_ptr<const platform::SceneDocument> systems;
  try {
    systems = content.templ("Systems");
  } catch (const platform::ContentFailure&) {
    return problems;  // its own problems are reported with it
  }
  const platform::ComponentSpec* settings = nullptr;
  const platform::ObjectSpec* object = findSettings(systems->roots.front(), &settings);
  auto problem = [&](const std::string& field, std::string expected, std::string found) {
    platform::ContentProblem p;
    p.file = systems->file;
    p.object = object ? object->path : "";
    p.component = "GameSettings";
    p.field = field;
    p.expected = std::move(expected);
    p.found = std::move(found);
    platform::addProblem(problems, std::move(p));
  };
  if (!settings) {
    problem("", "a GameSettings component in the template", "none");
    return problems;
  }
  const auto& f = settings->fields;
  const int minLvl = f.value("minLvl", 1), maxLvl = f.value("maxLvl", 10);
  const std::set<long long> present = levelsWithScenes(content, minLvl, maxLvl);
  // The first missing levels are named, the rest counted (addProblem keeps the first hundred).
  long long missing = std::max(0LL, static_cast<long long>(maxLvl) - minLvl + 1) - static_cast<long long>(present.size());
  // The walk ends once every missing level is named: with levels 1 to 4 and only 3 missing, it
  // stops before 4. The counter is wider than int, so stepping past a maxLvl at int's limit does
  // not overflow.
  for (long long lvl = minLvl; missing > 0 && lvl <= maxLvl; ++lvl) {
    if (present.contains(lvl)) continue;
    --missing;
    const std::string scene = fmt::format("Level-{}", lvl);
    problem("maxLvl", "a scene for every level from minLvl to maxLvl",
            fmt::format("no scene {} ({})", scene, content.fileFor("scenes", scene).string()));
    // At the cap, one last entry carries the number of levels not named: with room for 100 and 250
    // missing, it says 150. It is left out when the last missing level just fitted.
    if (problems.size() == platform::kMaxProblemsKept) {
      if (missing > 0) {
        platform::ContentProblem more;
        more.file = systems->file;
        more.omitted = static_cast<std::size_t>(missing);
        problems.push_back(std::move(more));
      }
      break;
    }
  }
  const auto levels = f.value("levels", nlohmann::json::array());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto options = levels[i].value("options", nlohmann::json::array());
    for (std::size_t k = 0; k < options.size(); ++k) {
      // An entry's variants are checked even when its level lies outside minLvl to maxLvl. Level 3
      // with the option "b" asks for the scene "Level-3b".
      const std::string scene = fmt::format("Level-{}{}", levels[i].value("lvl", 0), options[k].get<std::string>());
      if (!content.sceneExists(scene))
        problem(fmt::format("levels[{}].options[{}]", i, k), "the suffix of an existing variant scene",
                fmt::format("{}, but there is no scene {}", platform::quotedText(options[k].get<std::string>()), platform::shownText(scene)));
    }
  }
  return problems;
}

std::vector<std::string> catalogueLevelScenes(platform::ContentLibrary& content) {
  const auto systems = content.templ("Systems");
  const platform::ComponentSpec* settings = nullptr;
  if (!findSettings(systems->roots.front(), &settings)) {
    platform::ContentProblem p;
    p.file = systems->file;
    p.expected = "a GameSettings component in the template";
    p.found = "none";
    throw platform::ContentFailure({p});
  }
  const auto& f = settings->fields;
  const auto levels = f.value("levels", nlohmann::json::array());
  const int minLvl = f.value("minLvl", 1), maxLvl = f.value("maxLvl", 10);
  const std::set<long long> present = levelsWithScenes(content, minLvl, maxLvl);
  // Every number in `present` lies in the range and occurs once, so equal counts mean that no
  // level is missing. With minLvl above maxLvl both counts are 0, and the list of scenes comes out
  // empty.
  if (const long long inRange = std::max(0LL, static_cast<long long>(maxLvl) - minLvl + 1);
      inRange != static_cast<long long>(present.size())) {
    platform::ContentProblem p;
    p.file = systems->file;
    p.component = "GameSettings";
    p.field = "maxLvl";
    p.expected = "a scene for every level from minLvl to maxLvl";
    p.found = fmt::format("{} of the {} levels without one (--check-content names them)", inRange - static_cast<long long>(present.size()), inRange);
    throw platform::ContentFailure({p});
  }
  std::vector<std::string> scenes;
  // The set gives the levels in rising order; each base scene is followed by its variants in
  // catalogue order, from all entries for that level, and a name already listed is not repeated.
  // Whether a variant's scene exists is not asked here, only in checkLevelCatalogue.
  for (const long long lvl : present) {
    scenes.push_back(fmt::format("Level-{}", lvl));
    for (const auto& entry : levels)
      if (entry.value("lvl", 0) == lvl)
        for (const auto& option : entry.value("options", nlohmann::json::array()))
          if (std::string scene = fmt::format("Level-{}{}", lvl, option.get<std::string>());
              std::find(scenes.begin(), scenes.end(), scene) == scenes.end())
            scenes.push_back(std::move(scene));
  }
  return scenes;
}

}  // namespace game
