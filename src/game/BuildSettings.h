#pragma once
#include <filesystem>
#include <string>

namespace game {

// Settings of a build that are not scene data: where the game's backend service is and the address of
// the game's web page. Read from content/settings.json:
//   {"format": 1, "backendHost": "api.leapway.example", "productWebPage": "https://leapway.example/"}
class BuildSettings {
 public:
  static inline std::string backendHost;
  static inline std::string productWebPage;

  // A missing file keeps the built-in values; a broken one throws ContentFailure listing its problems.
  static void load(const std::filesystem::path& file);
  static void resetForNewProcess();

 private:
  static void read(const std::filesystem::path& file);
};

}  // namespace game
