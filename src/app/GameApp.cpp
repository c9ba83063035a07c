#include "app/GameApp.h"

#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>

#include "app/HeadlessRun.h"
#include "app/InputRecorder.h"
#include "checker/LevelChecker.h"
#include "app/TurnPhoneCard.h"
#include "app/VersionRequestRun.h"
#include "app/Registry.h"
#include "app/ScreenshotRun.h"
#include "app/WindowedRun.h"
#include "backend/API.h"
#include "editor/EditorSession.h"
#include "game/BuildSettings.h"
#include "game/AssistSpeed.h"
#include "game/GameSettings.h"
#include "game/LevelCatalogueCheck.h"
#include "player/JumpTuningCheck.h"
#include "game/ProcessState.h"
#include "platform/AtomicFile.h"
#include "progress/Practice.h"
#include "platform/Engine.h"
#include "platform/InputBindings.h"
#include "platform/sdl/SdlHostPage.h"
#include "ui/UIController.h"
#include "platform/ui/UIDrawing.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/Screen.h"
#include "platform/content/ComponentReference.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/InputScript.h"
#include "platform/wallet/DevWallet.h"
#include "platform/wallet/WalletLink.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebHostPage.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebFiles.h"
#include "platform/web/WebRecords.h"
#endif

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
  if (!options_.edit.empty()) return editor::kEditorScene;
  if (!options_.practice.empty()) return options_.practice;
  if (!options_.scene.empty()) return options_.scene;
  return content_->sceneExists(kStartScene) ? kStartScene : kFirstLevelScene;
}

void GameApp::setUpEngine(bool keepRecordsOnDevice) {
  engine_.reset();  // the last game goes first: one engine is current at a time
  game::resetProcessState();
  if (options_.dev) game::GameSettings::devOverride = true;
  if (options_.p2e) game::GameSettings::p2eOverride = true;
  if (options_.assist) game::AssistSpeed::forThisRun = *options_.assist;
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
  if (const auto level = game::practiceLevelOf(options_.practice)) game::beginPractice(*level);
  setUpEditor(dataDir);
}

// Saved levels live in the data folder's levels folder; --edit opens one, or a new level, in the editor.
void GameApp::setUpEditor(const std::string& dataDir) {
  editor::EditorSession& session = editor::EditorSession::of(*engine_);
  // In a browser the levels folder lives on the page's storage, sent there after every save.
  editor::LevelFiles::AfterWrite afterWrite;
#ifdef __EMSCRIPTEN__
  afterWrite = [](const std::filesystem::path&) { platform::web::keepDataFolder(); };
#endif
  session.setLevelFiles(dataDir.empty() ? editor::LevelFiles() : editor::LevelFiles(std::filesystem::path(dataDir) / "levels", afterWrite));
  // Scripted runs play the same every time: each proof's answer comes in the frame after the change.
  session.awaitProofs(options_.headless || !options_.screenshot.empty());
  if (options_.edit == "new") session.openNew();
  else if (!options_.edit.empty()) session.openSaved(options_.edit);
}

int GameApp::run() {
#ifdef __EMSCRIPTEN__
  return runInBrowser();
#endif
  return guarded([this] {
    if (options_.describeComponents) {
      std::printf("%s", platform::componentReferenceMarkdown(registry_).c_str());
      return 0;
    }
    if (options_.checkContent) return checkContent();
    if (!options_.compareVersions.empty()) return compareVersions(options_.compareVersions[0], options_.compareVersions[1]);
    if (!options_.checkLevel.empty()) return checkLevels();
    if (options_.requestVersion) {
      setUpEngine(false);
      return requestVersion(*engine_);
    }
    takeRecordedSettings();
    return options_.headless ? runHeadless() : runWindowed();
  });
}

// A recording says how its run was started; what the command line gives still wins.
void GameApp::takeRecordedSettings() {
  const std::string& file = options_.replayFile.empty() ? options_.inputFile : options_.replayFile;
  if (file.empty()) return;
  recording_ = std::make_unique<platform::InputScript>(platform::InputScript::load(file));
  const platform::InputScript::Header& h = recording_->header();
  // A practice recording is played as practice again, unless the command line names a scene of its own.
  if (h.practice && options_.scene.empty() && options_.practice.empty()) options_.practice = h.scene;
  else if (options_.scene.empty()) options_.scene = h.scene;
  if (!options_.seed) options_.seed = h.seed;
  if (options_.frames == 0 && h.frames) options_.frames = *h.frames;
  if (!options_.windowSizeGiven && h.window) {
    options_.windowWidth = static_cast<int>(h.window->x);
    options_.windowHeight = static_cast<int>(h.window->y);
  }
  if (!options_.assist && h.assist) {
    if (!game::AssistSpeed::isChoice(*h.assist))
      throw std::runtime_error(fmt::format("{}: \"assist\" {} is not a game speed of this game (100, 85 or 70)", file, *h.assist));
    options_.assist = h.assist;
  }
  options_.dev = options_.dev || h.dev;
  options_.p2e = options_.p2e || h.p2e;
  if (options_.headless && options_.frames == 0)
    throw std::runtime_error("--headless needs --frames N: " + file + " does not say how many frames to run");
}

// With --record, what the back end feeds the game is written out when the run ends, however it ends.
int GameApp::recorded(const std::function<int()>& run) {
  if (options_.recordFile.empty()) return run();
  platform::InputScript::Header header;
  header.scene = startScene();
  header.seed = engine_->random().seed();
  header.dev = options_.dev;
  header.p2e = options_.p2e;
  header.practice = !options_.practice.empty();
  if (const int assist = game::AssistSpeed::startingPercent(engine_->prefs()); assist != 100) header.assist = assist;
  InputRecorder recorder(*engine_, options_.recordFile, header);
  int status = 2;
  try {
    status = run();
  } catch (...) {
    recorder.save();
    throw;
  }
  recorder.save();
  return status;
}

int GameApp::checkLevels() {
  const checker::CheckRequest request{options_.checkLevel, options_.seed, options_.outDir, options_.mostCoins};
  checker::LevelChecker levelChecker(*content_, request, [this](std::uint64_t seed) -> platform::Engine& {
    options_.seed = seed;
    setUpEngine(false);
    return *engine_;
  });
  return levelChecker.run();
}

int GameApp::checkContent() {
  if (!options_.checkContentFile.empty()) return checkSceneFile(options_.checkContentFile);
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
  return reportCheck(content_->root().string(), "every scene, template and asset", problems, game::checkJumpTuning(*content_));
}

// One scene file outside the content folder (a saved level), with the templates and assets it uses.
int GameApp::checkSceneFile(const std::filesystem::path& file) {
  const std::string scene = file.stem().string();
  content_->setSceneFile(scene, file);
  std::vector<platform::ContentProblem> problems;
  try {
    content_->scene(scene);
  } catch (const platform::ContentFailure& failure) {
    problems = failure.problems();
  }
  return reportCheck(file.string(), "the scene and everything it uses", problems, game::checkJumpTuning(*content_, scene));
}

// Warnings name tuning that loads and plays but is likely a slip; they leave the status alone.
int GameApp::reportCheck(const std::string& checked, const std::string& what, const std::vector<platform::ContentProblem>& problems,
                         const std::vector<platform::ContentProblem>& warnings) {
  for (const auto& w : warnings) std::fprintf(stderr, "warning: %s\n", w.message().c_str());
  if (problems.empty()) {
    if (warnings.empty())
      std::printf("%s: %s is fine\n", checked.c_str(), what.c_str());
    else
      std::printf("%s: %s loads, with %zu warning%s\n", checked.c_str(), what.c_str(), warnings.size(), warnings.size() == 1 ? "" : "s");
    return 0;
  }
  printProblems(problems);
  const std::size_t count = platform::problemCount(problems);
  std::fprintf(stderr, "%zu problem%s found\n", count, count == 1 ? "" : "s");
  return 2;
}

// Broken content, a bad input file or an unusable setting stop a run with a message and status 2;
// so does anything else that escapes a run: the game never ends in an abort. A file the run could not
// write ends it with status 1.
int GameApp::guarded(const std::function<int()>& run) {
  try {
    return run();
  } catch (const platform::ContentFailure& failure) {
    printProblems(failure.problems());
  } catch (const platform::OutputFailure& e) {
    // A file the run was asked to write (a trace, a recording, a picture) could not be written.
    std::fprintf(stderr, "leapway: %s\n", platform::printableText(e.what()).c_str());
    return 1;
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
  // Pointer positions of a recording are pixels of the window it was recorded in.
  if (recording_ && recording_->header().window) platform::UIEventSystem::of(*engine_).setWindowSize(*recording_->header().window);
  // A screen of another shape than the usual 1280 x 720, asked for: the view and the interface take it.
  if (options_.windowSizeGiven) {
    const platform::Vec2 size{static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)};
    platform::Screen::of(*engine_).setSize(size);
    platform::UIEventSystem::of(*engine_).setWindowSize(size);
  }
  HeadlessRun run(*engine_, options_);
  return recorded([&] { return run.run(startScene()); });
}

// The user interface follows the window's size and is drawn over the world.
template <class Run>
void GameApp::connectUserInterface(Run& run) {
  run.beforeFrame = [this](platform::Vec2 size) {
    platform::UIEventSystem::of(*engine_).setWindowSize(size);
    platform::Screen::of(*engine_).setSize(size);
  };
  run.drawOverlay = [this](platform::Painter& painter, platform::Vec2 size) {
    platform::drawUserInterface(*engine_, painter, size);
  };
}

// An upright window shows the game behind the card that asks to turn it, as a phone's browser does,
// rather than a band of a picture with the interface in the bars around it. A recording and its replay
// play as a headless run does, which knows no window, so they go without it.
template <class Run>
void GameApp::waitBehindTheTurnCard(Run& run) {
  if (!options_.recordFile.empty() || !options_.replayFile.empty()) return;
  turnPhoneCard_ = std::make_unique<TurnPhoneCard>(*engine_);
  run.beforeFrame = [this, sized = std::move(run.beforeFrame)](platform::Vec2 size) {
    sized(size);
    const bool wasUpright = turnPhoneCard_->showing();
    turnPhoneCard_->update(platform::Screen::of(*engine_).portrait());
    // Turned back, a level waits in its pause menu, as in the browser.
    if (wasUpright && !turnPhoneCard_->showing()) game::UIController::PauseFromOutside();
  };
}

int GameApp::runWindowed() {
  // An offscreen picture is a test of the look: it never touches the player's records.
  // Neither does watching a replay: it is someone else's game. It opens no web pages either.
  const bool screenshot = !options_.screenshot.empty();
  const bool replay = !options_.replayFile.empty();
  setUpEngine(!screenshot && !replay);
  if (screenshot) {
    ScreenshotRun run(*engine_, options_);
    connectUserInterface(run);
    waitBehindTheTurnCard(run);
    return recorded([&] { return run.run(startScene()); });
  }
  WindowedRun run(*engine_, options_);
  connectUserInterface(run);
  waitBehindTheTurnCard(run);
  if (replay) {
    // Read again now that the engine knows its buttons: a recording may press only those.
    recording_ = std::make_unique<platform::InputScript>(platform::InputScript::load(options_.replayFile, &engine_->input()));
    run.replay(*recording_);
    return run.run(startScene());
  }
  engine_->setHostPage(std::make_unique<platform::sdl::SdlHostPage>(engine_->log()));
  // Losing the window's focus during a level opens the pause menu; elsewhere nothing stops (behind
  // the turn card game time already stands still).
  run.onFocusChanged = [this](bool focused) {
    if (!focused && !(turnPhoneCard_ && turnPhoneCard_->showing())) game::UIController::PauseFromOutside();
  };
  return recorded([&] { return run.run(startScene()); });
}

#ifdef __EMSCRIPTEN__
// In a web page: the windowed run with its frames driven by the page's animation callback. Records live
// in the page's IndexedDB folder, every write sent on to it; the page's safe-area insets reach the
// interface; an upright window waits behind the turn-your-phone card.
int GameApp::runInBrowser() {
  return guarded([this] {
    setUpEngine(true);
    platform::web::keepRecordsInBrowser(engine_->prefs());
    platform::web::keepFilesInBrowser(engine_->prefs());
    engine_->setHostPage(std::make_unique<platform::web::WebHostPage>(engine_->log()));
    engine_->log().addSink([](const platform::LogLine& line) {
      if (line.level != platform::LogLevel::Error) std::printf("%s\n", line.text.c_str());  // the page's console
    });
    browserRun_ = std::make_unique<WindowedRun>(*engine_, options_);
    turnPhoneCard_ = std::make_unique<TurnPhoneCard>(*engine_);
    connectUserInterface(*browserRun_);
    browserRun_->beforeFrame = [this, sized = std::move(browserRun_->beforeFrame)](platform::Vec2 size) {
      sized(size);
      platform::Screen::of(*engine_).setSafeInsets(platform::web::safeAreaInsets());
      platform::web::followSharpnessSetting(engine_->prefs());
      const bool wasUpright = turnPhoneCard_->showing();
      turnPhoneCard_->update(platform::Screen::of(*engine_).portrait());
      platform::web::setSoundUpright(turnPhoneCard_->showing());
      // Turned back, a level waits in its pause menu, as after a hidden tab.
      if (wasUpright && !turnPhoneCard_->showing()) game::UIController::PauseFromOutside();
    };
    // Behind the card game time already stands still, and it goes on by itself once the phone is turned.
    browserRun_->onFocusChanged = [this](bool focused) {
      if (!focused && !turnPhoneCard_->showing()) game::UIController::PauseFromOutside();
    };
    browserRun_->open(startScene());
    platform::web::runEveryAnimationFrame([this, first = true]() mutable {
      const int kGoingOn = -1;
      const int status = guarded([this, kGoingOn] { return browserRun_->frame().value_or(kGoingOn); });
      if (status != kGoingOn) return false;
      if (first) platform::web::firstFrameDrawn();
      first = false;
      return true;
    });
    return 0;
  });
}
#else
int GameApp::runInBrowser() { return runWindowed(); }
#endif

}  // namespace app
