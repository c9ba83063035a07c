#include "BenchGame.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <random>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "app/Registry.h"
#include "game/BuildSettings.h"
#include "game/LevelManager.h"
#include "game/Player.h"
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
  if (window_) {  // before the scene, as in a window: what only shows is worked out from the start
    world_ = std::make_unique<platform::sdl::WorldRenderer>(*engine_, window_->renderer());
    painter_ = std::make_unique<platform::sdl::SdlPainter>(window_->renderer(), engine_->log());
  }
  if (setup_.beforeScene) setup_.beforeScene(*engine_);
  engine_->loadSceneNow(setup_.scene);
  frame_ = 0;
  while (frame_ + 1 < setup_.firstDrawnFrame) frame();
}

void BenchGame::frame() {
  const std::uint64_t allocationsBefore = allocationCount();
  const std::uint64_t linesBefore = logLines_;
  const std::uint64_t changesBefore = engine_->changeCount();
  const std::string sceneBefore = engine_->sceneName();  // short: kept in the string itself
  // Frames after the first second only: the first ones make what a level keeps using. Frames played
  // on the way to the first drawn one are not counted either, nor that one when drawing starts late:
  // it files everything the level holds for drawing, as a window's first frame does.
  const bool warm = frame_ > 60 && (setup_.firstDrawnFrame <= 1 || frame_ >= setup_.firstDrawnFrame);
  beginAllocationTrace();
  const auto startedAt = std::chrono::steady_clock::now();

  ++frame_;
  engine_->input().beginFrame();
  input_.apply(frame_, engine_->input());
  if (setup_.feed) setup_.feed(frame_, engine_->input());
  if (window_) platform::UIEventSystem::of(*engine_).setWindowSize({kWidth, kHeight});
  engine_->runFrame(kFrameDelta);
  if (window_ && frame_ >= setup_.firstDrawnFrame) draw();
  if (const int quarter = quarterOf(frame_); quarter >= 0) {
    quarterSeconds_[quarter] += std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
    ++quarterFrames_[quarter];
  }

  const bool steady = warm && logLines_ == linesBefore && engine_->changeCount() == changesBefore &&
                      engine_->sceneName() == sceneBefore;
  const bool counted = setup_.countAllocationsAfter > 0 && frame_ > setup_.countAllocationsAfter;
  endAllocationTrace(setup_.countAllocationsAfter > 0 ? counted : steady);
  if (counted) {
    ++countedFrames_;
    countedAllocations_ += allocationCount() - allocationsBefore;
  }
  if (warm) {
    ++warmFrames_;
    warmAllocations_ += allocationCount() - allocationsBefore;
  }
  if (steady) {
    ++steadyFrames_;
    steadyAllocations_ += allocationCount() - allocationsBefore;
  }
}

int BenchGame::quarterOf(int frame) const {
  constexpr int kFirst = 61;
  const int n = setup_.quarteredFrames - kFirst + 1;
  if (n < 4 || frame < kFirst || frame > setup_.quarteredFrames) return -1;
  return (frame - kFirst) * 4 / n;
}

void BenchGame::draw() {
  world_->draw(kWidth, kHeight);
  platform::drawUserInterface(*engine_, *painter_, {kWidth, kHeight});
  painter_->endFrame();
  SDL_RenderPresent(window_->renderer());
}

std::size_t BenchGame::worldVertices() const { return world_ ? world_->vertexCount() : 0; }

void play(benchmark::State& state, BenchGame::Setup setup) {
  BenchGame game(std::move(setup));
  for (auto _ : state) {
    game.frame();
    if (game.restartDue()) {
      state.PauseTiming();
      game.restart();
      state.ResumeTiming();
    }
  }
  state.counters["steady_allocs_per_frame"] =
      game.steadyFrames() ? static_cast<double>(game.steadyAllocations()) / static_cast<double>(game.steadyFrames()) : 0;
  state.counters["steady_frames"] = static_cast<double>(game.steadyFrames());
  state.counters["allocs_per_frame"] =
      game.warmFrames() ? static_cast<double>(game.warmAllocations()) / static_cast<double>(game.warmFrames()) : 0;
  if (game.worldVertices() > 0) state.counters["world_vertices"] = static_cast<double>(game.worldVertices());
  if (game.lateFrameSeconds() > 0) {
    state.counters["early_us"] = game.earlyFrameSeconds() * 1e6;
    state.counters["late_us"] = game.lateFrameSeconds() * 1e6;
    state.counters["late_to_early"] = game.lateFrameSeconds() / game.earlyFrameSeconds();
  }
}

std::filesystem::path playThroughFor(const std::string& scene) {
  std::string name = scene;
  if (name.rfind("Level-", 0) != 0) return {};
  name = "level" + name.substr(6) + "-complete.json";
  const auto file = std::filesystem::path(LEAPWAY_TEST_FIXTURES) / name;
  return std::filesystem::exists(file) ? file : std::filesystem::path();
}

// --- Long levels ---

namespace {
// Level-3 ends with a long stretch of ground from x 266.5, 3.5 units past the ground before it, with
// the end on it. Everything before that stretch is repeated every 278.5 units, so that the next
// copy's first ground (from x -12) lies where that stretch began and the runner jumps on to it as it
// would to the end; the end and what lies on its ground come after the last copy. The runner covers
// 9 units a second.
constexpr float kEndStretch = 266.5f;
constexpr float kRepeatLength = 278.5f;
constexpr float kStep = 9.0f / 60;
constexpr int kRepeatFrames = static_cast<int>(kRepeatLength / kStep) + 1;

// Objects of Level-3 that appear once, at the start, and those that belong to its end.
bool atStart(const std::string& name) {
  for (const char* n :
       {"Systems", "Main Camera", "Follow Camera", "Level", "Enemies", "Coins", "Backdrop", "Player", "Start", "HUD"})
    if (name == n) return true;
  return false;
}
bool atEnd(const nlohmann::json& o) { return o.contains("position") && o["position"][0].get<float>() >= kEndStretch; }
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

  input_ = folder_ / "input.json";
  placeJumps(copies);
}

// The runner lands on other floats far from the start, so the same frames would miss by a little
// more with every copy: each later copy's jumps go where the runner is as far into that copy as it
// was into the first at that jump, and where the runner still falls or is hit, the jump it met its
// end at (the next one, else the last one pressed) is moved a frame or a few until it gets past.
void LongLevel::placeJumps(int copies) {
  const platform::InputScript playThrough = platform::InputScript::load(playThroughFor("Level-3"));
  const std::size_t eventsPerCopy = playThrough.events().size();  // a press and a release for each jump
  std::vector<int> earlier(eventsPerCopy * static_cast<std::size_t>(copies), 0);  // frames, for each event
  // Moves of a jump's press and release, in frames earlier, smallest first.
  const std::pair<int, int> moves[] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1}, {1, 1},  {-1, -1}, {1, -1}, {-1, 1},
                                       {2, 0},  {-2, 0}, {0, 2},  {0, -2}, {2, 2},  {-2, -2}, {3, 0},  {-3, 0}};
  std::size_t reached = 0;              // jumps pressed in the furthest play yet
  std::vector<std::size_t> candidates;  // the jumps to move there: the next one, the last pressed
  std::size_t candidate = 0, tried = 0;
  const auto move = [&](std::size_t jump, std::pair<int, int> by) {
    earlier[2 * jump] = by.first;
    earlier[2 * jump + 1] = by.second;
  };
  for (int attempt = 0; attempt < 400; ++attempt) {
    const Play play = playOnce(copies, playThrough.events(), earlier);
    if (play.finished) return;
    if (attempt == 0 || play.jumpsPressed > reached) {  // further than before: keep what got it there
      reached = play.jumpsPressed;
      candidates.clear();
      for (const std::size_t jump : {reached - 1, reached})
        if (2 * jump >= eventsPerCopy && 2 * jump < earlier.size()) candidates.push_back(jump);
      candidate = tried = 0;
    } else {
      move(candidates[candidate], {0, 0});  // that move did not help
      if (++tried == std::size(moves)) {
        tried = 0;
        ++candidate;
      }
    }
    if (candidate >= candidates.size()) break;
    move(candidates[candidate], moves[tried]);
  }
  throw std::runtime_error("no jumps found that finish Level-3 made " + std::to_string(copies) + " times as long");
}

LongLevel::Play LongLevel::playOnce(int copies, const std::vector<platform::InputScript::Event>& playThrough,
                                    const std::vector<int>& earlier) {
  constexpr int kFramesAfterTheEnd = 150;  // the tally's first coins, as a play-through of Level-3 shows
  std::vector<float> whereAt(playThrough.size());  // the runner's x at each of the first copy's events
  std::vector<platform::InputScript::Event> placed;
  std::size_t next = 0;
  const std::size_t all = playThrough.size() * static_cast<std::size_t>(copies);

  BenchGame::Setup setup;
  setup.content = contentFolder_;
  setup.scene = "Level-3";
  setup.cycleFrames = kRepeatFrames * copies + 3000;
  setup.feed = [&](int frame, platform::Input& input) {
    const auto& runner = game::LevelManager::playerTransform;
    const float x = runner ? runner->position().x : 0;
    for (; next < all; ++next) {
      const std::size_t copy = next / playThrough.size(), j = next % playThrough.size();
      platform::InputScript::Event e = playThrough[j];
      const float ahead = kStep * (0.5f + static_cast<float>(earlier[next]));  // nearest that place, or moved
      if (copy == 0 ? e.frame != frame : x + ahead < whereAt[j] + kRepeatLength * static_cast<float>(copy)) break;
      if (copy == 0) whereAt[j] = x;
      e.frame = frame;
      platform::InputScript({e}).apply(frame, input);
      placed.push_back(e);
    }
  };
  BenchGame game(setup);
  while (!game.restartDue()) {
    game.frame();
    if (game::Player::isDead) return {false, (next + 1) / 2};
    const auto* level = game::LevelManager::getInstance();
    if (next == all && level && level->isEndShown()) {
      endShownAt_ = game.frameNumber();
      frames_ = endShownAt_ + kFramesAfterTheEnd;
      platform::InputScript(std::move(placed)).save(input_);
      return {true, all / 2};
    }
  }
  return {false, (next + 1) / 2};
}

LongLevel::~LongLevel() {
  // LEAPWAY_BENCH_KEEP keeps the made level and its jumps, to play or measure them outside the benchmark.
  if (std::getenv("LEAPWAY_BENCH_KEEP")) {
    std::fprintf(stderr, "kept %s (content/ and input.json; --frames %d)\n", folder_.c_str(), frames_);
    return;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace bench
