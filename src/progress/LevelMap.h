#pragma once
#include <nlohmann/json.hpp>

#include "game/ClassSingleton.h"

namespace platform {
class Log;
class PreferenceStore;
}  // namespace platform

namespace game {

// The level map: the game's levels by world, each with its best badge and coins, open up to the highest
// level reached in the main game ("highlvl") and wherever a level was completed. A tile of an open level
// starts its practice; the back button (or Escape, a controller's Back or East button) goes to the main menu.
class LevelMap : public ClassSingleton<LevelMap> {
 public:
  static void declare(platform::ComponentDecl<LevelMap>& d);

  // From the first level of the build up to the highest level reached (the first one always), and every
  // level completed; never beyond the last level of the build.
  static bool isOpen(int level, platform::PreferenceStore& prefs, platform::Log& log);
  // What the map shows of every level of the build, from the records: [{"level", "open", "badge",
  // "coins", "assisted"}], badge and coins null before the level was completed (for a page's tests).
  static nlohmann::json shownLevels(platform::PreferenceStore& prefs, platform::Log& log);

  // Practice of an open level, behind the screen transition; a locked level does nothing.
  void Practice(int level);
  void ClickBack();

 protected:
  void start() override;
  void update() override;

 private:
  bool leaving_ = false;  // a practice or the main menu is on its way in behind the transition
};

}  // namespace game
