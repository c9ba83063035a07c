#include "support/GameWorld.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

void GameWorld::useGameSystems() const {
  std::ifstream in(std::string(LEAPWAY_CONTENT_DIR) + "/templates/Systems.json");
  std::stringstream text;
  text << in.rdbuf();
  templ("Systems", text.str());
}

void GameWorld::useGameContent() const {
  for (const char* folder : {"templates", "skeletons", "sounds"})
    std::filesystem::copy(std::filesystem::path(LEAPWAY_CONTENT_DIR) / folder, dir.path() / folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testing_support
