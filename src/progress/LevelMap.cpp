#include "progress/LevelMap.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "game/Common.h"
#include "game/GameSettings.h"
#include "game/Player.h"
#include "game/RunMode.h"
#include "game/SceneTransition.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/content/ComponentRegistry.h"
#include "game/LevelBests.h"
#include "progress/Practice.h"

namespace game {

void LevelMap::declare(platform::ComponentDecl<LevelMap>& d) {
  d.describe(
      "The level map: its LevelTile buttons start practice of open levels (up to the highest level reached). Bind the "
      "back button to `ClickBack`; Escape and a controller's Back or East button do the same. Its first frame uncovers "
      "the screen and keeps the menu music playing.");
  d.action("Practice", &LevelMap::Practice);
  d.action("ClickBack", &LevelMap::ClickBack);
}

bool LevelMap::isOpen(int level, platform::PreferenceStore& prefs, platform::Log& log) {
  if (level < Player::minLvl || level > Player::maxLvl) return false;
  const int reached = std::max(prefs.GetInt(Common::highLvlKey, Player::minLvl), Player::minLvl);
  if (level <= reached) return true;
  // A level completed in a game that has not ended yet was reached too, though "highlvl" waits for the end.
  const LevelBests bests(prefs, log);
  return bests.best(level, false) || bests.best(level, true);
}

nlohmann::json LevelMap::shownLevels(platform::PreferenceStore& prefs, platform::Log& log) {
  auto out = nlohmann::json::array();
  const LevelBests bests(prefs, log);
  for (int level = Player::minLvl; level <= Player::maxLvl; ++level) {
    const auto shown = bests.shown(level);
    out.push_back({{"level", level},
                   {"open", isOpen(level, prefs, log)},
                   {"badge", shown.best ? nlohmann::json(shown.best->badge) : nlohmann::json(nullptr)},
                   {"coins", shown.best ? nlohmann::json(shown.best->coins) : nlohmann::json(nullptr)},
                   {"assisted", shown.assisted}});
  }
  return out;
}

void LevelMap::start() {
  engine().clock().setTimeScale(1);
  engine().clock().setTargetFrameRate(60);
  Player::Restart();  // the map plays no game: a game left for it is over
  SceneTransition::In();
  // From the lobby the menu music plays on; back from practice it starts again.
  GameSettings* settings = GameSettings::getInstance();
  if (settings && AudioManager::currentClip != settings->menuMusic) AudioManager::SetMusic(settings->menuMusic);
}

void LevelMap::update() {
  const auto& input = engine().input();
  if (input.getKeyDown(platform::keys::Escape) || input.gamepadButtonDown(platform::GamepadButton::Back) ||
      input.gamepadButtonDown(platform::GamepadButton::East))
    ClickBack();
}

void LevelMap::Practice(int level) {
  if (leaving_ || !isOpen(level, engine().prefs(), engine().log())) return;
  leaving_ = true;
  engine().log().info(fmt::format("Practice of level {}", level));
  SceneTransition::Out([self = handleAs<LevelMap>(), level] {
    beginPractice(level);
    // The level starts as a run of its own would from the program's start: with a seed of its own and
    // the physics steps lined up with its first frame, so that its recording replays step for step.
    auto& engine = platform::Engine::current();
    engine.random().setSeed(engine.random().drawSeed());
    engine.clock().alignPhysicsWithTime();
    if (engine.loadScene(practiceScene(level))) return;
    // A missing level: the map stays, uncovered, and no practice is under way.
    RunMode::start(RunMode::mainGame());
    if (self) self->leaving_ = false;
    SceneTransition::In();
  });
}

void LevelMap::ClickBack() {
  if (leaving_) return;
  leaving_ = true;
  SceneTransition::Out([self = handleAs<LevelMap>()] {
    if (platform::Engine::current().loadScene("MainMenu")) return;
    if (self) self->leaving_ = false;
    SceneTransition::In();
  });
}

}  // namespace game
