#pragma once
#include <filesystem>

namespace platform {

class Input;

// Binds the named input buttons from a settings file, for example content/input.json:
//   {"format": 1, "buttons": {"Jump": {"keys": ["Space", "Up", "W"], "gamepad": ["south"]}}}
// A button the file leaves out keeps its default binding; a missing file changes nothing. Throws
// ContentFailure listing every bad entry.
void loadInputBindings(const std::filesystem::path& file, Input& input);

}  // namespace platform
