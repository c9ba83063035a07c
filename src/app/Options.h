#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct Options {
  bool headless = false;
  bool checkContent = false;
  std::string checkContentFile;  // with --check-content FILE: check that one scene file instead of the folder
  bool describeComponents = false;
  bool requestVersion = false;
  std::vector<std::string> compareVersions;  // empty, or the two versions of --compare-versions
  std::string scene;           // empty: the start scene
  std::string practice;        // a level's scene, "Level-N": practice of that level instead of a game
  std::optional<int> assist;   // the game's speed in per cent for this run (100, 85 or 70), instead of the setting
  int frames = 0;              // headless and screenshot runs
  std::optional<std::uint64_t> seed;
  std::string contentDir;      // empty: the game's own content folder
  std::string dataDir;         // empty: the user's data folder (windowed) or memory only (headless)
  std::string inputFile;
  std::string traceFile;
  std::vector<std::string> watch;
  std::string screenshot;
  std::string frameTimesFile;  // windowed runs: where to write every frame's length
  std::string backendUrl;      // empty: the backend host of content/settings.json
  int windowWidth = 1280;      // windowed and screenshot runs
  int windowHeight = 720;
  bool dev = false;
  bool p2e = false;
  std::string wallet;          // empty: no wallet; "dev": the development wallet
  std::string recordFile;      // write the run's input, seed and scene as an input file
  std::string replayFile;      // play a recording in the window
  std::string checkLevel;      // a level's scene name, a scene file (NAME.json) or "all": prove the levels can be finished
  std::string outDir;          // where the level checker writes the finishing input files
  bool mostCoins = false;      // the level checker looks for the run with the most coins
  std::string edit;            // "new" or a saved level's name: start in the level editor
  bool windowSizeGiven = false;
  std::string renderer = "auto";  // windowed runs: "auto", "software" or "accelerated"
};

inline constexpr const char* kStartScene = "MainMenu";
inline constexpr const char* kFirstLevelScene = "Level-1";

// Parses the command line. Returns the exit status to stop with (0 after --help, 2 after a bad
// option, with the message printed), or nothing to go on.
std::optional<int> parseCommandLine(int argc, char** argv, Options& out);

}  // namespace app
