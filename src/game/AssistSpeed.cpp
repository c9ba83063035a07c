/*
 * Puts the assist percentage into effect: Set and ApplyStored settle percent_ first, then apply
 * hands its factor to both the game clock and the run's mode.
 */
#include "game/AssistSpeed.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/RunMode.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace game {

bool AssistSpeed::isChoice(int percent) { return std::find(std::begin(kChoices), std::end(kChoices), percent) != std::end(kChoices); }

void AssistSpeed::apply() {
  platform::Engine::current().clock().setAssist(factor());
  RunMode::current().noteSpeed(factor());
}

void AssistSpeed::Set(int percent) {
  auto& engine = platform::Engine::current();
  if (!isChoice(percent)) {
    engine.log().error(fmt::format("The assist speed is 100, 85 or 70 %, not {} %: left at {} %", percent, percent_));
    return;
  }
  percent_ = percent;
  engine.prefs().SetInt(key, percent);
  engine.log().info(fmt::format("Assist speed {} %", percent));
  apply();
}

int AssistSpeed::startingPercent(const platform::PreferenceStore& prefs) {
  if (forThisRun) return *forThisRun;
  const int stored = prefs.GetInt(key, 100);
  return isChoice(stored) ? stored : 100;
}

void AssistSpeed::ApplyStored() {
  auto& engine = platform::Engine::current();
  const auto& prefs = engine.prefs();
  percent_ = startingPercent(prefs);
  // Only a stored value that was really consulted is reported: a setting for this run, or a key
  // that was never written, brings no log line. A stored 90 runs at 100 % and is logged.
  if (!forThisRun && prefs.HasKey(key) && !isChoice(prefs.GetInt(key, -1)))
    engine.log().error(fmt::format("The stored assist speed \"{}\" is not 100, 85 or 70: the game runs at 100 %", key));
  apply();
}

}  // namespace game
