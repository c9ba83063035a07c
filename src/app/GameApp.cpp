#include "app/GameApp.h"

#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>

#include "app/HeadlessRun.h"
#include "app/VersionRequestRun.h"
#include "app/Registry.h"
#include "app/ScreenshotRun.h"
#include "app/WindowedRun.h"
#include "backend/API.h"
#include "game/BuildSettings.h"
#include "game/GameSettings.h"
#include "game/LevelCatalogueCheck.h"
#include "game/ProcessState.h"
#include "platform/Engine.h"
#include "platform/InputBindings.h"
#include "platform/sdl/SdlHostPage.h"
#include "ui/UIController.h"
#include "platform/ui/UIDrawing.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/content/ComponentReference.h"
#include "platform/content/ContentLibrary.h"
#include "platform/wallet/DevWallet.h"
#include "platform/wallet/WalletLink.h"

namespace platform::sdl {
std::string userDataDir();
}

namespace app {

namespace {
// The first problems and then how many more: a file with a million faults prints a page, not a million lines.
void printProblems(const std::vector<platform::ContentProblem>& problems) {
  for (const auto& line : platform::problemMessages(problems)) std::fprintf(stderr, "%s\n", line.c_str());
}

// Without --wallet the run has none: the lobby's wallet button only says so in the log.
void setUpWallet(platform::Engine& engine, const Options& options) {
  if (options.wallet != "dev") return;
  auto& link = platform::wallet::WalletLink::of(engine);
  link.setWallet(std::make_unique<platform::wallet::DevWallet>(engine, link));
  engine.log().info("Wallet: the development wallet (no network, no money)");
}
}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {
  registerAllComponents(registry_);
  const std::string root = options_.contentDir.empty() ? std::string(LEAPWAY_CONTENT_DIR) : options_.contentDir;
  content_ = std::make_unique<platform::ContentLibrary>(root, registry_);
}

GameApp::~GameApp() = default;

std::string GameApp::startScene() const {
  if (!options_.scene.empty()) return options_.scene;
  return content_->sceneExists(kStartScene) ? kStartScene : kFirstLevelScene;
}

void GameApp::setUpEngine(bool keepRecordsOnDevice) {
  game::resetProcessState();
  if (options_.dev) game::GameSettings::devOverride = true;
  if (options_.p2e) game::GameSettings::p2eOverride = true;
  engine_ = std::make_unique<platform::Engine>(registry_, *content_);
  if (options_.seed) engine_->random().setSeed(*options_.seed);
  platform::loadInputBindings(content_->root() / "input.json", engine_->input());
  game::BuildSettings::load(content_->root() / "settings.json");
  const std::string backend = options_.backendUrl.empty() ? game::BuildSettings::backendHost : options_.backendUrl;
  try {
    game::API::SetBaseUrl(backend);
  } catch (const std::exception& e) {
    throw std::runtime_error(fmt::format("the backend address \"{}\" is not usable: {}", backend, e.what()));
  }
  std::string dataDir = options_.dataDir;
  if (dataDir.empty() && keepRecordsOnDevice) dataDir = platform::sdl::userDataDir();
  if (!dataDir.empty())
    engine_->setPreferenceStore(std::make_unique<platform::PreferenceStore>(dataDir, engine_->log()));
  setUpWallet(*engine_, options_);
}

int GameApp::run() {
  return guarded([this] {
    if (options_.describeComponents) {
      std::printf("%s", platform::componentReferenceMarkdown(registry_).c_str());
      return 0;
    }
    if (options_.checkContent) return checkContent();
    if (options_.requestVersion) {
      setUpEngine(false);
      return requestVersion(*engine_);
    }
    if (options_.headless) return runHeadless();
    return runWindowed();
  });
}

int GameApp::checkContent() {
  auto problems = content_->checkAll();
  try {
    platform::Input input;
    platform::loadInputBindings(content_->root() / "input.json", input);
  } catch (const platform::ContentFailure& failure) {
    problems.insert(problems.end(), failure.problems().begin(), failure.problems().end());
  }
  try {
    game::BuildSettings::load(content_->root() / "settings.json");
  } catch (const platform::ContentFailure& failure) {
    problems.insert(problems.end(), failure.problems().begin(), failure.problems().end());
  }
  for (auto& p : game::checkLevelCatalogue(*content_)) problems.push_back(std::move(p));
  if (problems.empty()) {
    std::printf("%s: every scene, template and asset is fine\n", content_->root().string().c_str());
    return 0;
  }
  printProblems(problems);
  const std::size_t count = platform::problemCount(problems);
  std::fprintf(stderr, "%zu problem%s found\n", count, count == 1 ? "" : "s");
  return 2;
}

// Broken content, a bad input file or an unusable setting stop a run with a message and status 2;
// so does anything else that escapes a run: the game never ends in an abort.
int GameApp::guarded(const std::function<int()>& run) {
  try {
    return run();
  } catch (const platform::ContentFailure& failure) {
    printProblems(failure.problems());
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "leapway: %s\n", platform::printableText(e.what()).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "leapway: stopped by an unexpected error: %s\n", platform::printableText(e.what()).c_str());
  } catch (...) {
    std::fprintf(stderr, "leapway: stopped by an unexpected error\n");
  }
  return 2;
}

int GameApp::runHeadless() {
  setUpEngine(false);
  HeadlessRun run(*engine_, options_);
  return run.run(startScene());
}

// The user interface follows the window's size and is drawn over the world.
template <class Run>
void GameApp::connectUserInterface(Run& run) {
  run.beforeFrame = [this](platform::Vec2 size) { platform::UIEventSystem::of(*engine_).setWindowSize(size); };
  run.drawOverlay = [this](platform::Painter& painter, platform::Vec2 size) {
    platform::drawUserInterface(*engine_, painter, size);
  };
}

int GameApp::runWindowed() {
  // An offscreen picture is a test of the look: it never touches the player's records.
  const bool screenshot = !options_.screenshot.empty();
  setUpEngine(!screenshot);
  if (screenshot) {
    ScreenshotRun run(*engine_, options_);
    connectUserInterface(run);
    return run.run(startScene());
  }
  engine_->setHostPage(std::make_unique<platform::sdl::SdlHostPage>(engine_->log()));
  WindowedRun run(*engine_, options_);
  connectUserInterface(run);
  // Losing the window's focus during a level opens the pause menu; elsewhere nothing stops.
  run.onFocusChanged = [this](bool focused) {
    if (!focused) game::UIController::PauseFromOutside();
  };
  return run.run(startScene());
}

}  // namespace app
