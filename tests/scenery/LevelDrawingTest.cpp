// Levels played and drawn: the renderer looks only at what its columns hold near the view, and that
// is, frame after frame, exactly what looking at every drawable of the level finds (coins pulsing,
// enemies walking and sinking, shots rolling back, dust and sparkles, deaths and retries).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/InputBindings.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/SdlWindow.h"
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

// The software renderer's frame is put together nearest first, without what nearer opaque shapes
// cover, and an OpenGL renderer's as one batch of triangles: both draw the level that drawing every
// shape back to front draws. The two renderers place the edges of a shape a pixel apart here and
// there, so they are compared by how few pixels differ much.
TEST(LevelDrawing, AnOpenGlRendererDrawsALevelAsTheSoftwareOneDoes) {
  constexpr int kWidth = 320, kHeight = 180;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  platform::Log windowLog;
  std::unique_ptr<platform::sdl::SdlWindow> window;
  try {
    window = std::make_unique<platform::sdl::SdlWindow>(
        platform::sdl::WindowSettings{"Level", kWidth, kHeight, false, platform::sdl::RendererChoice::Accelerated}, windowLog);
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << "no OpenGL here: " << e.what();
  }
  const std::string level = "Level-3";
  testing_support::GameWorld world;
  world.useGameContent();
  world.scene(level, menu_test::readGameFile("scenes/" + level + ".json"));
  platform::loadInputBindings(std::filesystem::path(LEAPWAY_CONTENT_DIR) / "input.json", world.engine->input());
  const platform::InputScript playThrough =
      platform::InputScript::load(std::filesystem::path(LEAPWAY_TEST_FIXTURES) / "level3-complete.json");
  testing_support::SoftwareCanvas canvas(kWidth, kHeight);
  platform::sdl::WorldRenderer software(*world.engine, canvas.renderer());
  platform::sdl::WorldRenderer openGl(*world.engine, window->renderer());
  world.load(level);
  for (int frame = 1; frame <= 720; ++frame) {
    world.frame([&](platform::Input& input) { playThrough.apply(frame, input); });
    if (frame % 240 != 0) continue;  // a pond, a shooter and its shot, the runner mid-jump
    software.draw(kWidth, kHeight);
    openGl.draw(kWidth, kHeight);
    std::vector<std::uint32_t> drawn(kWidth * kHeight);
    ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_RGB888, drawn.data(), kWidth * 4), 0);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t a = canvas.pixel(x, y), b = drawn[static_cast<std::size_t>(y * kWidth + x)] & 0xffffff;
        for (const int shift : {0, 8, 16})
          if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 48) {
            ++differing;
            break;
          }
      }
    EXPECT_LT(differing, kWidth * kHeight / 50) << "frame " << frame << ": more than edges differ";
  }
}

}  // namespace
