#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

namespace trace {

// The game's part of a trace frame line: the game progress state and, as the game grows, the level,
// the player, the camera and any objects named to be watched.
void addTraceState(platform::Engine& engine, const std::vector<std::string>& watched, nlohmann::ordered_json& line);

}  // namespace trace
