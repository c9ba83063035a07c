#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <memory>

#include "app/Options.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"

namespace platform {
class ContentLibrary;
class Engine;
class InputScript;
}  // namespace platform

namespace app {

class TurnPhoneCard;
class WindowedRun;

// Puts the game together for one run of the program: the component types, the content folder, the
// engine with its store and seed, and the chosen way of running (checker, headless, window).
class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();

  int run();

  // For tests: the engine of a headless run, set up but not yet started.
  platform::Engine& engine() { return *engine_; }

 private:
  int checkContent();
  int checkSceneFile(const std::filesystem::path& file);
  static int reportCheck(const std::string& checked, const std::string& what, const std::vector<platform::ContentProblem>& problems,
                         const std::vector<platform::ContentProblem>& warnings);
  int checkLevels();
  int runHeadless();
  int runWindowed();
  void takeRecordedSettings();
  int recorded(const std::function<int()>& run);
  int runInBrowser();  // the browser build's only way of running
  void setUpEngine(bool keepRecordsOnDevice);
  void setUpEditor(const std::string& dataDir);
  static int guarded(const std::function<int()>& run);
  template <class Run>
  void connectUserInterface(Run& run);
  template <class Run>
  void waitBehindTheTurnCard(Run& run);
  std::string startScene() const;

  Options options_;
  platform::ComponentRegistry registry_;
  std::unique_ptr<platform::ContentLibrary> content_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::InputScript> recording_;  // the --input or --replay file
  // A browser's page drives the run after run() returned, so it is kept here.
  std::unique_ptr<WindowedRun> browserRun_;
  std::unique_ptr<TurnPhoneCard> turnPhoneCard_;
};

}  // namespace app
