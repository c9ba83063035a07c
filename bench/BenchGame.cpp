#include "BenchGame.h"

#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "app/Registry.h"
#include "game/BuildSettings.h"
#include "game/ProcessState.h"
#include "platform/InputBindings.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WorldRenderer.h"
#include "platform/ui/UIDrawing.h"
#include "platform/ui/UIEventSystem.h"

namespace bench {

namespace {
constexpr double kFrameDelta = 1.0 / 60.0;
constexpr int kWidth = 1280, kHeight = 720;
}  // namespace

BenchGame::BenchGame(Setup setup) : setup_(std::move(setup)) {
  app::registerAllComponents(registry_);
  content_ = std::make_unique<platform::ContentLibrary>(setup_.content, registry_);
  if (!setup_.input.empty()) input_ = platform::InputScript::load(setup_.input);
  if (setup_.drawn) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    window_ = std::make_unique<platform::sdl::SdlWindow>(platform::sdl::WindowSettings{"Leapway", kWidth, kHeight},
                                                         windowLog_);
  }
  restart();
}

BenchGame::~BenchGame() {
  painter_.reset();
  world_.reset();
  engine_.reset();
  window_.reset();
  game::resetProcessState();
}

void BenchGame::restart() {
  painter_.reset();
  world_.reset();
  engine_.reset();
  game::resetProcessState();
  engine_ = std::make_unique<platform::Engine>(registry_, *content_);
  engine_->random().setSeed(3);
  platform::loadInputBindings(content_->root() / "input.json", engine_->input());
  game::BuildSettings::load(content_->root() / "settings.json");
  engine_->log().addSink([this](const platform::LogLine&) { ++logLines_; });
  engine_->loadSceneNow(setup_.scene);
  if (window_) {
    world_ = std::make_unique<platform::sdl::WorldRenderer>(*engine_, window_->renderer());
    painter_ = std::make_unique<platform::sdl::SdlPainter>(window_->renderer(), engine_->log());
  }
  frame_ = 0;
}

void BenchGame::frame() {
  const std::uint64_t allocationsBefore = allocationCount();
  const std::uint64_t linesBefore = logLines_;
  const std::uint64_t changesBefore = engine_->changeCount();
  const std::string sceneBefore = engine_->sceneName();  // short: kept in the string itself
  // Frames after the first second only: the first ones make what a level keeps using.
  const bool warm = frame_ > 60;
  beginAllocationTrace();

  ++frame_;
  engine_->input().beginFrame();
  input_.apply(frame_, engine_->input());
  if (window_) platform::UIEventSystem::of(*engine_).setWindowSize({kWidth, kHeight});
  engine_->runFrame(kFrameDelta);
  if (window_) draw();

  const bool steady = warm && logLines_ == linesBefore && engine_->changeCount() == changesBefore &&
                      engine_->sceneName() == sceneBefore;
  endAllocationTrace(steady);
  if (warm) {
    ++warmFrames_;
    warmAllocations_ += allocationCount() - allocationsBefore;
  }
  if (steady) {
    ++steadyFrames_;
    steadyAllocations_ += allocationCount() - allocationsBefore;
  }
}

void BenchGame::draw() {
  world_->draw(kWidth, kHeight);
  platform::drawUserInterface(*engine_, *painter_, {kWidth, kHeight});
  painter_->endFrame();
  SDL_RenderPresent(window_->renderer());
}

std::size_t BenchGame::worldVertices() const { return world_ ? world_->vertexCount() : 0; }

std::filesystem::path playThroughFor(const std::string& scene) {
  std::string name = scene;
  if (name.rfind("Level-", 0) != 0) return {};
  name = "level" + name.substr(6) + "-complete.json";
  const auto file = std::filesystem::path(LEAPWAY_TEST_FIXTURES) / name;
  return std::filesystem::exists(file) ? file : std::filesystem::path();
}

// --- Long levels ---

namespace {
// Level-3's layout repeats after 144 units: the runner covers them in 960 frames (9 units a second).
constexpr float kRepeatLength = 144;
constexpr int kRepeatFrames = 960;

// Objects of Level-3 that appear once, at the start, and those that belong to its end.
bool atStart(const std::string& name) {
  for (const char* n : {"Systems", "Main Camera", "Follow Camera", "Level", "Enemies", "Coins", "Player", "Start", "Sky", "HUD"})
    if (name == n) return true;
  return false;
}
bool atEnd(const nlohmann::json& o) {
  const std::string name = o.value("name", "");
  const std::string templ = o.value("template", "");
  if (name == "End" || name.rfind("Rocket Pad", 0) == 0 || templ == "RocketPad") return true;
  return templ.rfind("Ground", 0) == 0 && o["position"][0].get<float>() >= 184;  // the ground beyond the end
}
}  // namespace

LongLevel::LongLevel(int copies) {
  std::random_device rd;
  folder_ = std::filesystem::temp_directory_path() / ("leapway-bench-" + std::to_string(rd()));
  contentFolder_ = folder_ / "content";
  const std::filesystem::path game = LEAPWAY_CONTENT_DIR;
  std::filesystem::create_directories(contentFolder_ / "scenes");
  for (const char* f : {"templates", "skeletons", "sounds"})
    std::filesystem::copy(game / f, contentFolder_ / f, std::filesystem::copy_options::recursive);
  for (const char* f : {"input.json", "settings.json"}) std::filesystem::copy(game / f, contentFolder_ / f);

  nlohmann::json level = nlohmann::json::parse(std::ifstream(game / "scenes" / "Level-3.json"));
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& o : level["objects"]) {
    if (atStart(o.value("name", ""))) {
      objects.push_back(o);
      continue;
    }
    const bool end = atEnd(o);
    for (int k = end ? copies - 1 : 0; k < copies; ++k) {
      nlohmann::json copy = o;
      if (copy.contains("position")) copy["position"][0] = copy["position"][0].get<float>() + kRepeatLength * k;
      if (k > 0 && !end) copy["name"] = copy.value("name", "") + " " + std::to_string(k);
      objects.push_back(std::move(copy));
    }
  }
  level["objects"] = std::move(objects);
  std::ofstream(contentFolder_ / "scenes" / "Level-3.json") << level.dump(1);

  const nlohmann::json jumps = nlohmann::json::parse(std::ifstream(playThroughFor("Level-3")));
  nlohmann::json events = nlohmann::json::array();
  for (int k = 0; k < copies; ++k)
    for (auto e : jumps) {
      e["frame"] = e["frame"].get<int>() + kRepeatFrames * k;
      events.push_back(std::move(e));
    }
  input_ = folder_ / "input.json";
  std::ofstream(input_) << events.dump();
  frames_ = kRepeatFrames * copies + 300;
}

LongLevel::~LongLevel() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace bench
