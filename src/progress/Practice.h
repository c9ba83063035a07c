#pragma once
#include <optional>
#include <string>

namespace game {

// Practice of one level of the level map: a practice run (RunMode) with a fresh game record at that
// level, in the level's own scene "Level-N" (never a variant, so that every practice of a level is
// played on the same ground and its best run can be shown again).
void beginPractice(int level);
std::string practiceScene(int level);
// The level number of a practice scene name "Level-N" (N from 1, in decimal without leading zeros).
std::optional<int> practiceLevelOf(const std::string& scene);

}  // namespace game
