#pragma once

namespace game {
// Returns every process-wide value of the game to its start value, as in a freshly started program.
// Headless runs and tests call it so that one run cannot leak into the next. Each static class lists
// its values beside their declarations (platform::ProcessWide); nothing here names them.
void resetProcessState();
}  // namespace game
