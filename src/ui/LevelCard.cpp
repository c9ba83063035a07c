/*
 * Shows one of two cards at the start of a level and takes it away after a while. `start` makes
 * the whole choice once: it works out the level, finds the scene's world, fills in the texts and
 * turns a card on. After that `update` only counts `left_` down on the game clock and calls `hide`
 * when it runs out.
 */
#include "ui/LevelCard.h"

#include <cctype>

#include <fmt/format.h>

#include "game/Player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "scenery/WorldName.h"

namespace game {

void LevelCard::declare(platform::ComponentDecl<LevelCard>& d) {
  d.describe(
      "Where a level is, as it starts: `levelCard` with \"Level N\" and the world's name (from the scene's "
      "WorldName), or `worldCard` with the world's number, name and levels on the world's first level. It shows "
      "for `showSeconds` of game time, a pause holding it, and hides.");
  d.field("levelCard", &LevelCard::levelCard).doc("The short card of a level.");
  d.field("levelText", &LevelCard::levelText).doc("\"Level N\".");
  d.field("worldText", &LevelCard::worldText).doc("The world's name.");
  d.field("worldCard", &LevelCard::worldCard).doc("The title card of a world, on its first level.");
  d.field("worldNumberText", &LevelCard::worldNumberText).doc("\"World N\" and the level.");
  d.field("worldTitleText", &LevelCard::worldTitleText).doc("The world's name, large.");
  d.field("worldLevelsText", &LevelCard::worldLevelsText).doc("The world's levels, \"Levels 4 to 6\".");
  d.field("showSeconds", &LevelCard::showSeconds).doc("How long a card shows, in seconds of game time.");
}

int LevelCard::levelOf(int currentLvl, const std::string& sceneName) {
  // The game's own level number goes before whatever the scene's name says.
  if (currentLvl > 0) return currentLvl;
  constexpr std::string_view prefix = "Level-";
  if (!sceneName.starts_with(prefix)) return 0;
  int level = 0;
  // Stops at the first character that is no digit. The bound keeps `level` from overflowing:
  // "Level-1234567" stops at 123456, as that is no longer below 100000. The cast is needed because
  // `isdigit` is undefined for negative `char` values.
  for (std::size_t i = prefix.size(); i < sceneName.size() && std::isdigit(static_cast<unsigned char>(sceneName[i])) && level < 100000; ++i)
    level = level * 10 + (sceneName[i] - '0');
  return level;
}

void LevelCard::start() {
  // Both cards go off first, so one left active in the scene file cannot show beside the chosen
  // one.
  hide();
  const int level = levelOf(Player::currentLvl, engine().sceneName());
  const auto worlds = engine().findAllComponents<WorldName>();
  const WorldName* world = worlds.empty() ? nullptr : worlds.front();
  // With neither a number nor a world there is nothing to say, and both cards stay hidden.
  if (level <= 0 && !world) return;
  const std::string levelName = level > 0 ? fmt::format("Level {}", level) : std::string();
  const bool opensWorld = world && level == world->firstLevel;
  // A first level whose world card is not assigned falls through to the short card. That one also
  // serves a scene with a world but no level number, with `levelText` left empty.
  if (opensWorld && worldCard) {
    if (worldNumberText) worldNumberText->setText(fmt::format("World {} · {}", world->number, levelName));
    if (worldTitleText) worldTitleText->setText(world->title);
    if (worldLevelsText)
      worldLevelsText->setText(world->firstLevel == world->lastLevel ? fmt::format("Level {}", world->firstLevel)
                                                                     : fmt::format("Levels {} to {}", world->firstLevel, world->lastLevel));
    worldCard->setActive(true);
  } else if (levelCard) {
    if (levelText) levelText->setText(levelName);
    if (worldText) worldText->setText(world ? world->title : std::string());
    levelCard->setActive(true);
  }
  left_ = showSeconds;
}

void LevelCard::update() {
  // `hide` leaves `left_` at 0, so this test also makes the component idle once the card is gone.
  // With 2.5 s to show and steps of 0.5 s, the fifth update hides it.
  if (left_ <= 0) return;
  left_ -= engine().clock().deltaTime();
  if (left_ <= 0) hide();
}

void LevelCard::hide() {
  left_ = 0;
  if (levelCard) levelCard->setActive(false);
  if (worldCard) worldCard->setActive(false);
}

}  // namespace game
