/*
 * Prepares the shared run state for practising one level, and turns level numbers into scene names
 * and back.
 */
#include "progress/Practice.h"

#include <charconv>

#include <fmt/format.h>

#include "game/Player.h"
#include "game/RunMode.h"
#include "player/PlayerMovement.h"

namespace game {

void beginPractice(int level) {
  RunMode::start(RunMode::practice());
  Player::Restart();
  // Set after Restart, so whatever Restart leaves in the current level is overwritten.
  Player::currentLvl = level;
  PlayerMovement::killedEnemy = false;  // nothing of a level left before carries into the practice
}

std::string practiceScene(int level) { return fmt::format("Level-{}", level); }

std::optional<int> practiceLevelOf(const std::string& scene) {
  constexpr std::string_view prefix = "Level-";
  // The size test must precede the index. "Level-" and "Level-07" both fail here.
  if (!scene.starts_with(prefix) || scene.size() == prefix.size() || scene[prefix.size()] == '0') return std::nullopt;
  int level = 0;
  const char* first = scene.data() + prefix.size();
  const char* last = scene.data() + scene.size();
  const auto [end, error] = std::from_chars(first, last, level);
  // "Level-12b" stops short of the end, and "Level--3" parses as -3.
  if (error != std::errc() || end != last || level < 1) return std::nullopt;
  return level;
}

}  // namespace game
