#pragma once
#include <optional>
#include <string>

#include "platform/PreferenceKey.h"
#include "platform/ProcessWide.h"

namespace platform {
class PreferenceStore;
}

namespace game {

// The assist speed: a setting of 100 %, 85 % or 70 % game speed for players who need more time. The
// game clock runs at its time scale times this share, so every rule keeps its game-time numbers; a
// run played below 100 % at any moment is marked (RunMode::assisted) and takes no records of the main
// game. Stored on the device under "assist" (the percentage), last writer wins.
class AssistSpeed {
 public:
  static inline const platform::PreferenceKey key{"assist", platform::MergeRule::LastWriterWins};  // a setting
  static constexpr int kChoices[] = {100, 85, 70};

  // For one run instead of the stored setting (`--assist`, a recording's "assist"); not stored.
  static inline std::optional<int> forThisRun;

  static int percent() { return percent_; }
  static float factor() { return static_cast<float>(percent_) / 100.0f; }
  // Stores the setting and applies it at once; a percentage that is not one of the choices is refused
  // with a log line.
  static void Set(int percent);
  // At start: the setting for this run, else the stored one, else 100 %. A stored value that is not
  // one of the choices is read as 100 % and said in the log.
  static void ApplyStored();
  // What ApplyStored will apply, without saying anything.
  static int startingPercent(const platform::PreferenceStore& prefs);
  static bool isChoice(int percent);

 private:
  static void apply();
  static inline int percent_ = 100;
  static inline const platform::ProcessWide processWide{percent_, forThisRun};
};

}  // namespace game
