#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/ClassSingleton.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ProcessWide.h"

namespace game {

// The level catalogue's entry for one level: the scene-name suffixes of its variants.
struct LevelSettings {
  std::int32_t lvl = 0;
  std::vector<std::string> options;

  static void declare(platform::RecordDecl<LevelSettings>& d) {
    d.field("lvl", &LevelSettings::lvl);
    d.field("options", &LevelSettings::options);
  }
};

// The build's settings, carried by an object kept across scene loads: developer mode, play-to-earn,
// first and last level, the level catalogue and the main menu's music.
class GameSettings : public ClassSingleton<GameSettings> {
 public:
  bool isDev = false;
  bool isP2E = false;
  std::int32_t minLvl = 1;
  std::int32_t maxLvl = 10;
  std::vector<LevelSettings> levels;
  platform::ClipRef menuMusic;

  // Set from the command line (--dev, --p2e); they win over the scene data.
  static inline std::optional<bool> devOverride;
  static inline std::optional<bool> p2eOverride;
  static inline const platform::ProcessWide processWide{devOverride, p2eOverride};

  static void declare(platform::ComponentDecl<GameSettings>& d);

  // Picks a variant suffix of level `lvl` at random ("" for the base scene).
  static std::string GetRandomLevelSuffix(std::int32_t lvl);

 protected:
  void onEnable() override;
  void start() override;
};

}  // namespace game
