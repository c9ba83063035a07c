// Levels played and drawn: the renderer looks only at what its columns hold near the view, and that
// is, frame after frame, exactly what looking at every drawable of the level finds (coins pulsing,
// enemies walking and sinking, shots rolling back, dust and sparkles, deaths and retries).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/InputBindings.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/WorldRenderer.h"
#include "support/GameWorld.h"
#include "ui/MenuWorld.h"
#include "../platform/sdl/SoftwareCanvas.h"

namespace {

// Level-3 has it all: coins, walkers, a flyer, shooters, ponds and pits to sink into.
TEST(LevelDrawing, TheViewsColumnsFindWhatLookingAtEverythingFinds) {
  const std::string level = "Level-3";
  testing_support::GameWorld world;
  world.useGameContent();
  world.scene(level, menu_test::readGameFile("scenes/" + level + ".json"));
  platform::loadInputBindings(std::filesystem::path(LEAPWAY_CONTENT_DIR) / "input.json", world.engine->input());
  const platform::InputScript playThrough =
      platform::InputScript::load(std::filesystem::path(LEAPWAY_TEST_FIXTURES) / "level3-complete.json");

  testing_support::SoftwareCanvas canvas(96, 54);  // small: the test is about what is looked at, not pixels
  platform::sdl::WorldRenderer renderer(*world.engine, canvas.renderer());
  renderer.checkTheColumns(true);
  world.load(level);
  // Played to its end, then without the jumps: the runner dies, retries where it fell, the game ends.
  for (const int frames : {1950, 600}) {
    for (int frame = 1; frame <= frames; ++frame) {
      world.frame([&](platform::Input& input) {
        if (frames > 1000) playThrough.apply(frame, input);
      });
      renderer.draw(canvas.width(), canvas.height());
    }
    world.load(level);
  }
  for (const auto& line : world.engine->log().lines())
    EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

}  // namespace
