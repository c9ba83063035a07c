#include "checker/CheckingGames.h"

#include "game/BuildSettings.h"
#include "game/ProcessState.h"
#include "platform/Engine.h"
#include "platform/InputBindings.h"
#include "platform/content/ContentLibrary.h"

namespace checker {

CheckingGames::~CheckingGames() = default;

platform::Engine& CheckingGames::newGame(std::uint64_t seed) {
  engine_.reset();  // one engine is current at a time: the last game goes first
  game::resetProcessState();
  engine_ = std::make_unique<platform::Engine>(registry_, content_);
  engine_->random().setSeed(seed);
  platform::loadInputBindings(content_.root() / "input.json", engine_->input());
  game::BuildSettings::load(content_.root() / "settings.json");
  return *engine_;
}

}  // namespace checker
