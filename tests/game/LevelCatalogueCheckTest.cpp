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

// Any level numbers may be used, negative ones and the largest too; the check costs what the content
// folder holds, and a catalogue whose levels all have scenes lists them in order.
TEST(LevelCatalogueCheck, AnyLevelNumbersAreTakenAndCheckedByTheScenesThereAre) {
  testing_support::GameWorld world;
  world.templ("Systems", R"({"format": 1, "object": {"name": "Systems", "children": [{"name": "GameSettings",
    "components": [{"type": "GameSettings", "minLvl": -1, "maxLvl": 1, "levels": [{"lvl": 0, "options": ["b"]}]}]}]}})");
  for (const char* name : {"Level--1", "Level-0", "Level-0b", "Level-1", "Level-01"}) world.scene(name, R"({"format": 1, "objects": []})");
  EXPECT_TRUE(game::checkLevelCatalogue(*world.content).empty());
  EXPECT_EQ(game::catalogueLevelScenes(*world.content), (std::vector<std::string>{"Level--1", "Level-0", "Level-0b", "Level-1"}));

  world.content->forget(platform::SceneDocument::Kind::Template, "Systems");
  world.templ("Systems", R"({"format": 1, "object": {"name": "Systems", "components": [{"type": "GameSettings", "maxLvl": 2147483647}]}})");
  const auto problems = game::checkLevelCatalogue(*world.content);
  ASSERT_EQ(problems.size(), platform::kMaxProblemsKept + 1);
  EXPECT_NE(problems[0].message().find("no scene Level-2 "), std::string::npos) << problems[0].message();
  EXPECT_EQ(platform::problemCount(problems), 2147483647u - 1u);  // all but Level-1
  EXPECT_THROW(game::catalogueLevelScenes(*world.content), platform::ContentFailure);
}
