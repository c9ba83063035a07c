#pragma once
#include <string>
#include <vector>

#include "platform/content/ContentError.h"

namespace platform {
class ContentLibrary;
}

namespace game {

// Checks that the build settings in the "Systems" template name only levels that exist: a scene
// "Level-N" for every N from minLvl to maxLvl, and "Level-N" + suffix for every suffix of the catalogue.
std::vector<platform::ContentProblem> checkLevelCatalogue(platform::ContentLibrary& content);

// The scenes of every level the build settings name, in order: "Level-N" for each N from minLvl to
// maxLvl, each followed by its variants in catalogue order. Throws ContentFailure when the "Systems"
// template is broken or has no GameSettings.
std::vector<std::string> catalogueLevelScenes(platform::ContentLibrary& content);

}  // namespace game
