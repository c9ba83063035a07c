/*
 * Adds the player's traced state to a trace line under the key "Player".
 */
#include "game/GameTrace.h"

#include "game/Player.h"
#include "platform/Engine.h"

namespace game {

void addTraceState(platform::Engine& /*engine*/, const std::vector<std::string>& /*watched*/, nlohmann::ordered_json& line) {
  line["Player"] = Player::traceState();
}

}  // namespace game
