#include "game/GameSettings.h"

#include <fmt/format.h>

#include "game/AssistSpeed.h"
#include "game/Player.h"

namespace game {

void GameSettings::declare(platform::ComponentDecl<GameSettings>& d) {
  d.describe(
      "The build's settings, on an object kept across scene loads: the first copy of a run serves every scene. "
      "`--dev` and `--p2e` on the command line win over `isDev` and `isP2E`.");
  d.field("isDev", &GameSettings::isDev).doc("Developer mode: developer keys and the marker on screen.");
  d.field("isP2E", &GameSettings::isP2E).doc("Play-to-earn build: the lobby asks for a credit per game.");
  // Any level numbers: --check-content asks for a scene "Level-N" for each of them.
  d.field("minLvl", &GameSettings::minLvl).doc("First level number; a game from the lobby starts there.");
  d.field("maxLvl", &GameSettings::maxLvl).doc("Last level number; completing it wins the game.");
  d.field("levels", &GameSettings::levels)
      .doc("The level catalogue: for a level number `lvl`, scene-name suffixes of its variants in `options`. "
           "Each load of that level draws one of the options or the base scene, all equally likely.");
  d.field("menuMusic", &GameSettings::menuMusic).doc("The main menu's music.");
}

void GameSettings::onEnable() {
  if (devOverride) isDev = *devOverride;
  if (p2eOverride) isP2E = *p2eOverride;
  Player::minLvl = minLvl;
  Player::maxLvl = maxLvl;
  Player::devMode = isDev;
  Player::isP2E = isP2E;
  AssistSpeed::ApplyStored();  // the player's setting of the device, for the whole run
}

void GameSettings::start() { engine().dontDestroyOnLoad(gameObject()); }

std::string GameSettings::GetRandomLevelSuffix(std::int32_t lvl) {
  GameSettings* settings = getInstance();
  // Without a registered instance the answer is the same as for the base scene: no suffix.
  if (!settings) return "";
  auto& engine = settings->engine();
  // Each matching entry with options draws among its options and "no suffix"; only the last outcome
  // moves on to the next matching entry.
  for (const auto& entry : settings->levels) {
    if (entry.lvl != lvl) continue;
    engine.log().info(fmt::format("Got lvl: {}", lvl));
    const int n = static_cast<int>(entry.options.size());
    // An entry without options is passed over before the draw, so it uses up no random number.
    if (n == 0) continue;
    // The extra outcome stands for the base scene: with two options r is 0, 1 or 2, where 0 and 1
    // pick an option and 2 means no suffix, one chance in three each.
    const int r = engine.random().rangeInt(0, n + 1);
    engine.log().info(fmt::format("Got rand: {}", r));
    if (r < n) return entry.options[static_cast<std::size_t>(r)];
  }
  return "";
}

}  // namespace game
