/*
 * Fills one level's tile from the kept records and hands its click on to the level map. Show works
 * in a single pass: it settles whether the tile is visible at all, then reads the open state and
 * the kept best, and passes them to whichever widgets are bound. Starting the component runs Show
 * once, so a later change in the records appears only after another call.
 */
#include "progress/LevelTile.h"

#include "game/Player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "game/LevelBests.h"
#include "progress/LevelMap.h"
#include "ui/UiText.h"

namespace game {

void LevelTile::declare(platform::ComponentDecl<LevelTile>& d) {
  d.describe(
      "A level on the level map: its number, the best badge and coins kept for it, the assist mark when that best was "
      "played below full speed, or the lock while the level is beyond the highest level reached. Bind its button to "
      "`ClickPlay`. A level beyond the build's last level hides the tile.");
  d.field("level", &LevelTile::level).between(1, 1000).doc("The level's number.");
  d.field("button", &LevelTile::button).required().doc("Starts practice of the level; takes no clicks while it is locked.");
  d.field("numberText", &LevelTile::numberText).doc("Shows the level's number.");
  d.field("badgeImg", &LevelTile::badgeImg).doc("Shows the best badge; hidden until the level is completed.");
  d.field("coinsText", &LevelTile::coinsText).doc("Shows the best coins (\"\u00d7 460\"); empty until the level is completed.");
  d.field("lockIcon", &LevelTile::lockIcon).doc("Shown while the level is locked.");
  d.field("assistMark", &LevelTile::assistMark).doc("Shown when the best shown was played below full speed.");
  d.field("badge0", &LevelTile::badge0).doc("Badge of tier 0.");
  d.field("badge1", &LevelTile::badge1).doc("Badge of tier 1.");
  d.field("badge2", &LevelTile::badge2).doc("Badge of tier 2.");
  d.field("badge3", &LevelTile::badge3).doc("Badge of tier 3.");
  d.action("ClickPlay", &LevelTile::ClickPlay);
}

const platform::SkeletonRef& LevelTile::badge(int tier) const {
  switch (tier) {
    case 0: return badge0;
    case 1: return badge1;
    // Tiers outside 0 to 2 end here too, so a tier of 5 gives badge3 and no number is left without
    // a picture.
    case 2: return badge2;
    default: return badge3;
  }
}

void LevelTile::Show() {
  // A hidden tile returns before the records are read, and open_ keeps the value it had, false on
  // a fresh tile.
  if (level > Player::maxLvl) {
    gameObject().setActive(false);
    return;
  }
  auto& prefs = engine().prefs();
  open_ = LevelMap::isOpen(level, prefs, engine().log());
  const auto shown = LevelBests(prefs, engine().log()).shown(level);
  if (button) button->setInteractable(open_);
  if (numberText) numberText->setText(std::to_string(level));
  if (lockIcon) lockIcon->setActive(!open_);
  if (badgeImg) {
    badgeImg->gameObject().setActive(open_ && shown.best);
    // Only a kept best has a tier to look up; without one the old sprite stays, unseen because the
    // image was just hidden.
    if (shown.best) badgeImg->sprite = badge(shown.best->badge);
  }
  // The empty text wipes coins left from an earlier Show.
  if (coinsText) coinsText->setText(open_ && shown.best ? coinCountText(shown.best->coins) : "");
  if (assistMark) assistMark->setActive(open_ && shown.best && shown.assisted);
}

void LevelTile::ClickPlay() {
  // With no level map present the click does nothing.
  if (LevelMap* map = LevelMap::getInstance()) map->Practice(level);
}

}  // namespace game
