#pragma once
#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform::audio {

// Renders the recipe in `file` (content/sounds/NAME.json); the clip is named after the file, without
// ".json". Throws platform::ContentFailure when the file cannot be read or the recipe is broken.
AudioClip loadClip(const std::filesystem::path& file);

// Reads a recipe given as text; `fileLabel` names it in problem messages. The recipe is checked at
// once and rendered when the clip's samples are first needed.
AudioClip clipFromRecipe(const std::string& text, std::string name, const std::string& fileLabel);

}  // namespace platform::audio
