/*
 * Declares the editable fields of a plain data component; it has no behaviour of its own, and
 * `LevelCard` reads its values when a level starts.
 */
#include "scenery/WorldName.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

void WorldName::declare(platform::ComponentDecl<WorldName>& d) {
  d.describe(
      "Names a level's world, on the world's backdrop template: the HUD's level card shows `title` with the level's "
      "number, and a title card of the world on its `firstLevel`.");
  d.field("title", &WorldName::title).doc("The world's name, as a player reads it (\"Snow Mountains\").");
  // The three numbers default to 1, so an untouched component describes world 1 holding just level
  // 1.
  d.field("number", &WorldName::number).doc("The world's place in the game, from 1.");
  d.field("firstLevel", &WorldName::firstLevel).doc("The world's first level: it opens with the world's title card.");
  d.field("lastLevel", &WorldName::lastLevel).doc("The world's last level.");
}

}  // namespace game
