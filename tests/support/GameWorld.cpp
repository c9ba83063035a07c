/*
 * Fills a test world's temporary content folder from the game's own folders, replacing files of
 * the same name already there.
 */
#include "support/GameWorld.h"

#include <filesystem>

namespace testing_support {

void GameWorld::useGameContent() const {
  for (const char* folder : {"templates", "skeletons", "sounds"})
    std::filesystem::copy(std::filesystem::path(LEAPWAY_CONTENT_DIR) / folder, dir.path() / folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testing_support
