#include "support/GameWorld.h"

#include <fstream>
#include <sstream>

namespace testing_support {

void GameWorld::useGameSystems() const {
  std::ifstream in(std::string(LEAPWAY_CONTENT_DIR) + "/templates/Systems.json");
  std::stringstream text;
  text << in.rdbuf();
  templ("Systems", text.str());
}

}  // namespace testing_support
