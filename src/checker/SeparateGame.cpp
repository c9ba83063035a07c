/*
 * Puts a game's process-wide values and its engine in place when its outermost Inside scope opens,
 * and takes them out again when that scope closes. A depth count makes scopes nested in it do
 * nothing. The engine is built, seeded and destroyed inside such a scope too.
 */
#include "checker/SeparateGame.h"

#include "game/BuildSettings.h"
#include "platform/Engine.h"
#include "platform/InputBindings.h"
#include "platform/content/ContentLibrary.h"

namespace checker {

struct CurrentEngine {
  explicit CurrentEngine(platform::Engine* engine) : made(engine) {}
  platform::Engine::MadeCurrent made;
};

SeparateGame::Inside::Inside(SeparateGame* game) : game_(game) {
  if (!game_ || game_->depth_++ > 0) return;
  game_->world_.swap();
  current_ = std::make_unique<CurrentEngine>(game_->engine_.get());
}

SeparateGame::Inside::~Inside() {
  if (!game_ || --game_->depth_ > 0) return;
  // Leaves in the reverse order of entering: the engine stops being current before the values are
  // swapped back.
  current_.reset();
  game_->world_.swap();
}

SeparateGame::SeparateGame(const platform::ComponentRegistry& registry, platform::ContentLibrary& content, std::uint64_t seed) {
  const Inside inside(this);
  engine_ = std::make_unique<platform::Engine>(registry, content);
  engine_->random().setSeed(seed);
  platform::loadInputBindings(content.root() / "input.json", engine_->input());
  game::BuildSettings::load(content.root() / "settings.json");
}

// Its objects go inside the game: what they do as they go touches its own values only.
SeparateGame::~SeparateGame() {
  const Inside inside(this);
  engine_.reset();
}

}  // namespace checker
