#pragma once
#include <vector>

#include "platform/content/ContentError.h"

namespace platform {
class ContentLibrary;
}

namespace game {

// Checks that the build settings in the "Systems" template name only levels that exist: a scene
// "Level-N" for every N from minLvl to maxLvl, and "Level-N" + suffix for every suffix of the catalogue.
std::vector<platform::ContentProblem> checkLevelCatalogue(platform::ContentLibrary& content);

}  // namespace game
