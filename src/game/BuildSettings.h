#pragma once
#include <filesystem>
#include <string>

#include "platform/ProcessWide.h"

namespace game {

// Settings of a build that are not scene data: where the game's backend service is and the address of
// the game's web page. Read from content/settings.json:
//   {"format": 1, "backendHost": "api.leapway.example", "productWebPage": "https://leapway.example/"}
class BuildSettings {
 public:
  static constexpr const char* kBuiltInBackendHost = "api.leapway.example";
  static constexpr const char* kBuiltInWebPage = "https://leapway.example/";
  static inline std::string backendHost = kBuiltInBackendHost;
  static inline std::string productWebPage = kBuiltInWebPage;
  static inline const platform::ProcessWide processWide{backendHost, productWebPage};

  // What the file leaves out takes the built-in value; a broken file throws ContentFailure listing its
  // problems.
  static void load(const std::filesystem::path& file);

 private:
  static void read(const std::filesystem::path& file);
};

}  // namespace game
