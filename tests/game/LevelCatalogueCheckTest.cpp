// The content checker's look at the build settings: every level and variant they name must exist.
#include <gtest/gtest.h>

#include "game/LevelCatalogueCheck.h"
#include "support/GameWorld.h"

// Runs checkLevelCatalogue on settings that name five scenes, levels 1 to 3 and the variants b and
// c of level 2, while just three of them exist, and expects one problem for each gap.
TEST(LevelCatalogueCheck, NamesEveryMissingLevelAndVariant) {
  testing_support::GameWorld world;
  world.templ("Systems", R"({"format": 1, "object": {"name": "Systems", "children": [{"name": "GameSettings",
    "components": [{"type": "GameSettings", "minLvl": 1, "maxLvl": 3, "levels": [{"lvl": 2, "options": ["b", "c"]}]}]}]}})");
  for (const char* name : {"Level-1", "Level-2", "Level-2b"}) world.scene(name, R"({"format": 1, "objects": []})");
  const auto problems = game::checkLevelCatalogue(*world.content);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].message().find("Level-3"), std::string::npos) << problems[0].message();
  // Levels are reported before variants. The indexes count from zero, so options[1] is "c".
  EXPECT_NE(problems[1].message().find("levels[0].options[1]"), std::string::npos) << problems[1].message();
  EXPECT_NE(problems[1].message().find("Level-2c"), std::string::npos);
}
