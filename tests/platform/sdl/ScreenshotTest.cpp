// Offscreen pictures of a run: what Level-1 looks like after a second, and the run's errors.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/GameApp.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runLeapway;
using testing_support::TempDir;

const fs::path kContent = fs::path(LEAPWAY_SOURCE_DIR) / "content";

// A PNG read back as 0xRRGGBB pixels.
class Picture {
 public:
  // A file that can't be read leaves surface_ null, so ask loaded() before the size or a pixel,
  // which use the surface unchecked.
  explicit Picture(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return;
    // RGBA32 puts the bytes in memory in the order red, green, blue, alpha on any machine, which
    // is what pixel() relies on.
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  std::uint32_t pixel(int x, int y) const {
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// Every "#rrggbb" colour of the JSON files, as 0xRRGGBB.
std::set<std::uint32_t> coloursOf(const std::vector<fs::path>& files) {
  std::set<std::uint32_t> out;
  // A lambda can't name itself, so it is handed itself to recurse. Going through an object visits
  // its values, not its keys.
  auto walk = [&out](const auto& self, const nlohmann::json& j) -> void {
    if (j.is_string() && j.get<std::string>().size() == 7 && j.get<std::string>()[0] == '#')
      out.insert(static_cast<std::uint32_t>(std::stoul(j.get<std::string>().substr(1), nullptr, 16)));
    if (j.is_structured())
      for (const auto& item : j) self(self, item);
  };
  for (const auto& f : files) walk(walk, nlohmann::json::parse(std::ifstream(f)));
  return out;
}

TEST(Screenshot, Level1ShowsTheRunnerOnTheGround) {
  TempDir dir;
  app::Options options;
  options.scene = "Level-1";
  options.screenshot = (dir.path() / "level-1.png").string();
  options.seed = 1;
  app::GameApp game(options);
  // The game outlives its run: the positions read further down are those its objects ended with.
  ASSERT_EQ(game.run(), 0);
  Picture picture(options.screenshot);
  ASSERT_TRUE(picture.loaded()) << IMG_GetError();
  ASSERT_EQ(picture.width(), 1280);
  ASSERT_EQ(picture.height(), 720);

  // The follow camera keeps its target where its own logic put it, so the runner's place on the
  // picture follows from the camera's and the runner's positions.
  const platform::GameObject* runner = game.engine().findByName("Player");
  const platform::GameObject* camera = game.engine().findByName("Main Camera");
  ASSERT_TRUE(runner && camera);
  // The view is 11 units high on 720 rows, about 65.45 pixels a unit. World y grows upwards and
  // picture y downwards, hence the minus: a point one unit right of and above the camera falls on
  // pixel (705, 294).
  const float ppu = 720.0f / 11.0f;
  auto pixelOf = [&](float x, float y) {
    return std::pair<int, int>(static_cast<int>(640 + (x - camera->position().x) * ppu),
                               static_cast<int>(360 - (y - camera->position().y) * ppu));
  };
  // The part of a world box's pixels that have exactly one of the colours; blended edge pixels
  // don't count. The box is cut to the picture, and one wholly outside gives 0, so the checks
  // below fail instead of dividing by zero.
  auto share = [&](float x, float y0, float y1, float halfWidth, const std::set<std::uint32_t>& colours) {
    const auto [left, top] = pixelOf(x - halfWidth, y1);
    const auto [right, bottom] = pixelOf(x + halfWidth, y0);
    int hits = 0, all = 0;
    for (int py = std::max(top, 0); py <= std::min(bottom, 719); ++py)
      for (int px = std::max(left, 0); px <= std::min(right, 1279); ++px, ++all) hits += colours.count(picture.pixel(px, py));
    return all ? static_cast<double>(hits) / all : 0.0;
  };

  const auto runnerColours = coloursOf({kContent / "skeletons" / "player.json"});
  const auto groundColours = coloursOf({kContent / "templates" / "Ground-32.json"});
  const platform::Vec3 at = runner->position();
  EXPECT_GT(share(at.x, at.y + 0.1f, at.y + 1.0f, 0.35f, runnerColours), 0.3) << "the runner, at " << at.x;
  // The strip is two units wide and starts 0.7 below the runner's position.
  EXPECT_GT(share(at.x, at.y - 3.0f, at.y - 0.7f, 1.0f, groundColours), 0.95) << "the ground under it";

  std::set<std::uint32_t> distinct;
  // Every fourth pixel each way is enough, 320 x 180 samples; a blank or nearly flat picture
  // fails.
  for (int y = 0; y < 720; y += 4)
    for (int x = 0; x < 1280; x += 4) distinct.insert(picture.pixel(x, y));
  EXPECT_GT(distinct.size(), 24u);
}

TEST(Screenshot, TheWindowSizeOptionSetsThePictureAndFailuresEndWithAMessage) {
  TempDir dir;
  const fs::path square = dir.path() / "square.png";
  // Run as a program of its own, since the exit status and the printed message are what the
  // failures below are judged by.
  auto ok = runLeapway("--screenshot '" + square.string() + "' --scene Level-1 --frames 3 --window-size 400x400");
  ASSERT_EQ(ok.status, 0) << ok.output;
  Picture picture(square);
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.width(), 400);
  EXPECT_EQ(picture.height(), 400);
  // A 16:9 view 400 wide is 225 high, which leaves 87.5 rows above and below, so rows 2 and 397
  // both lie in the bars.
  EXPECT_EQ(picture.pixel(200, 2), picture.pixel(200, 397)) << "bars above and below the 16:9 view";
  EXPECT_FALSE(fs::exists(dir.path() / "square.png.tmp"));

  struct Case {
    std::string args;
    std::string mustMention;
    int status;  // 1 for a picture that cannot be written, 2 for a bad option or scene
  };
  // The sizes refused are one without a height and one with a zero width; the last case gives a
  // good size to a run that takes no picture.
  const Case failures[] = {
      {"--screenshot '" + (dir.path() / "no-such-folder" / "x.png").string() + "' --scene Level-1 --frames 1",
       "no-such-folder", 1},
      {"--screenshot '" + (dir.path() / "x.png").string() + "' --scene NoSuchScene", "NoSuchScene", 2},
      {"--screenshot x.png --window-size 1280", "--window-size", 2},
      {"--screenshot x.png --window-size 0x720", "--window-size", 2},
      {"--check-content --window-size 800x600", "--window-size", 2},
  };
  for (const auto& c : failures) {
    auto r = runLeapway(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.mustMention), std::string::npos) << c.args << "\n" << r.output;
  }
  // The failed run must not have made the folder it lacked.
  EXPECT_FALSE(fs::exists(dir.path() / "no-such-folder"));
}

}  // namespace
