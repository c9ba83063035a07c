#include "game/LevelCatalogueCheck.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/Log.h"

namespace game {

namespace {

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
  for (int lvl = minLvl; lvl <= maxLvl; ++lvl) {
    const std::string scene = fmt::format("Level-{}", lvl);
    if (!content.sceneExists(scene))
      problem("maxLvl", "a scene for every level from minLvl to maxLvl",
              fmt::format("no scene {} ({})", scene, content.fileFor("scenes", scene).string()));
  }
  const auto levels = f.value("levels", nlohmann::json::array());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto options = levels[i].value("options", nlohmann::json::array());
    for (std::size_t k = 0; k < options.size(); ++k) {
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
  std::vector<std::string> scenes;
  for (int lvl = f.value("minLvl", 1); lvl <= f.value("maxLvl", 10); ++lvl) {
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
