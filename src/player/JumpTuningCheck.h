#pragma once
#include <string>
#include <vector>

#include "platform/content/ContentError.h"

namespace platform {
class ContentLibrary;
}

namespace game {

// Tuning a level builder may have meant otherwise, found in every scene and template of the folder:
// a positive `minJumpVel` of a `PlayerCharacterController` (set on the component, or in a template
// copy's override) bounds the fall from above zero, so a held jump keeps rising for ever. The game
// plays such a value as it is; these are warnings, not problems. Files that fail to load are left to
// their own problems.
std::vector<platform::ContentProblem> checkJumpTuning(platform::ContentLibrary& content);
// The same for one scene (and not the templates it uses, whose warnings belong to them).
std::vector<platform::ContentProblem> checkJumpTuning(platform::ContentLibrary& content, const std::string& scene);

}  // namespace game
