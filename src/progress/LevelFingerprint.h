#pragma once
#include <string>

namespace platform {
class ContentLibrary;
}

namespace game {

// A short text that changes whenever the scene's content does: its objects with their names, tags,
// transforms, components and field values, and those of every template it places a copy of, all the
// way down (comments and layout of the files do not count). A ghost recorded on one fingerprint is not
// shown on another. Throws ContentFailure for a scene that is missing or broken.
std::string levelFingerprint(platform::ContentLibrary& content, const std::string& scene);

}  // namespace game
