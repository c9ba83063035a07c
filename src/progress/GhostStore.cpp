/*
 * Loads and saves one recording per scene, in a file of the data folder or, when the preference
 * store has no folder, in a map. Both load and keep make that choice on each call, so they agree
 * on where a recording lives. Failures to read or write end in the log instead of reaching the
 * caller, and reported_ keeps a broken file from being logged at every load.
 */
#include "progress/GhostStore.h"

#include <filesystem>

#include <fmt/format.h>

#include "platform/PreferenceStore.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"

namespace game {

GhostStore& GhostStore::of(platform::Engine& engine) { return engine.extension<GhostStore>(); }

std::optional<platform::InputScript> GhostStore::load(const std::string& scene) {
  const std::filesystem::path& folder = engine_.prefs().folder();
  if (folder.empty()) {
    const auto kept = inMemory_.find(scene);
    if (kept == inMemory_.end()) return std::nullopt;
    return kept->second;
  }
  const std::filesystem::path file = folder / fileName(scene);
  std::error_code ec;
  // Looks at the entry itself without following a link. With the error code a failed lookup does
  // not throw but counts as no ghost.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
  try {
    return platform::InputScript::load(file, &engine_.input());
  } catch (const platform::ContentFailure& failure) {
    // The insert succeeds only the first time for a scene, so later loads of the same broken file
    // return nothing silently.
    if (reported_.insert(scene).second) {
      const auto lines = platform::problemMessages(failure.problems());
      engine_.log().error(fmt::format("The ghost of {} cannot be read ({}): not shown, and the next run of the level replaces it",
                                      scene, lines.empty() ? "a broken file" : lines.front()));
    }
    return std::nullopt;
  }
}

void GhostStore::keep(const std::string& scene, const platform::InputScript& recording) {
  auto& prefs = engine_.prefs();
  if (prefs.folder().empty()) {
    inMemory_.insert_or_assign(scene, recording);
    return;
  }
  try {
    const std::filesystem::path file = prefs.folder() / fileName(scene);
    recording.save(file);
    // Forgotten only once the save has succeeded, so that if the new file later turns out
    // unreadable it is logged again.
    reported_.erase(scene);
    prefs.fileWritten(file);
  } catch (const std::exception& e) {
    engine_.log().error(fmt::format("The ghost of {} cannot be kept: {}", scene, e.what()));
  }
}

}  // namespace game
