#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/Engine.h"
#include "platform/headless/InputScript.h"

namespace game {

// The ghosts of practice: for each level's scene, the recording of its best practice run (an input
// file as `--record` writes it, with the run's drawn runner as its "ghost"), kept beside prefs.json in
// the data folder as "ghost-Level-2.json" and written the way the store writes its own file
// (atomically, and passed on to the browser's storage). A store kept in memory keeps them in memory.
// One per engine: GhostStore::of(engine).
class GhostStore : public platform::EngineSystem {
 public:
  static GhostStore& of(platform::Engine& engine);
  explicit GhostStore(platform::Engine& engine) : engine_(engine) {}

  static std::string fileName(const std::string& scene) { return "ghost-" + scene + ".json"; }

  // The kept recording of the scene, or nothing. One that cannot be read is said once in the log and
  // read as none, so that the next run of the level takes its place.
  std::optional<platform::InputScript> load(const std::string& scene);
  // Keeps it as the scene's; a failed write is said in the log (the game goes on).
  void keep(const std::string& scene, const platform::InputScript& recording);

 private:
  platform::Engine& engine_;
  std::map<std::string, platform::InputScript> inMemory_;
  std::set<std::string> reported_;  // scenes whose unreadable ghost was said
};

}  // namespace game
