/*
 * Plays one attempt at a level frame by frame and reports what became of it. A constructor loads
 * the scene and insists on a runner, and after that each frame goes through runFrame, whether it
 * is asked for singly, by runTo or by the playOn pair. The position and the flags come from static
 * members of the game's classes and the rest from the engine's components, so methods that read
 * them first enter the run's own game through SeparateGame::Inside, with a null pointer when the
 * run has none. playOnFor joins the parts: it reads state() after each frame, follows coins and
 * landings, and compares fingerprint() with a planned checkpoint to stop early.
 */
#include "checker/LevelRun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "trace/GameTrace.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "level/CoinPickup.h"
#include "level/CollectableManager.h"
#include "level/EnemyManager.h"
#include "level/EnemySpawn.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerMovement.h"
#include "platform/Engine.h"
#include "platform/headless/ScriptedFrame.h"
#include "ui/LevelCompleteController.h"
#include "ui/MenuController.h"
#include "ui/UIController.h"

namespace checker {

LevelRun::LevelRun(platform::Engine& engine, const std::string& scene) : engine_(engine) { load(scene); }

// game_ is declared before engine_, so it already holds the game when engine_ is bound to it;
// swapping the two members would read an empty pointer.
LevelRun::LevelRun(std::unique_ptr<SeparateGame> game, const std::string& scene) : game_(std::move(game)), engine_(game_->engine()) {
  const SeparateGame::Inside inside(game_.get());
  load(scene);
}

LevelRun::~LevelRun() = default;

void LevelRun::load(const std::string& scene) {
  engine_.loadSceneNow(scene);
  if (!game::LevelManager::playerCont || !game::LevelManager::playerCont->controller)
    throw std::runtime_error(scene + " is not a level: it has no LevelManager with a runner (Player)");
}

// The script is asked for the frame about to run, one past the clock's count, so the first call
// plays frame 1.
void LevelRun::runFrame(const platform::InputScript& input) {
  const SeparateGame::Inside inside(game_.get());
  platform::runScriptedFrame(engine_, input, engine_.clock().frameCount() + 1);
}

// A failed engine ends the loop before the wanted frame, so callers have to check failed() as well
// as frame().
void LevelRun::runTo(int frame, const platform::InputScript& input) {
  const SeparateGame::Inside inside(game_.get());
  while (this->frame() < frame && !failed()) runFrame(input);
}

int LevelRun::frame() const { return engine_.clock().frameCount(); }

bool LevelRun::failed() const { return engine_.failed(); }

// Without a runner, x and y stay 0 and grounded stays false, while the flags and coins are still
// filled in.
RunnerState LevelRun::state() const {
  const SeparateGame::Inside inside(game_.get());
  RunnerState s;
  s.frame = frame();
  s.alive = !game::Player::isDead;
  s.finished = game::LevelManager::levelComplete;
  s.coins = game::Player::numOfCoins;
  if (const auto& runner = game::LevelManager::playerCont) {
    const platform::Vec3 p = runner->gameObject().position();
    s.x = p.x;
    s.y = p.y;
    if (runner->controller) s.grounded = runner->controller->m_Grounded;
  }
  return s;
}

namespace {
// Once the runner is this far past a coin, its collector can no longer reach it.
constexpr float kCoinOutOfReach = 1.2f;
}  // namespace

// Both bounds are strict: a coin exactly at x or at passedCoinsX_ is left out. Sorting by x lets
// playOnFor walk the list with a single index.
std::vector<LevelRun::CoinAhead> LevelRun::coinsAhead(float x) const {
  std::vector<CoinAhead> out;
  for (const auto* coin : engine_.findAllComponents<game::CoinPickup>()) {
    const float cx = coin->gameObject().position().x;
    if (!coin->collected && !coin->gameObject().isCondemned() && cx > x && cx > passedCoinsX_) out.push_back({cx, coin});
  }
  std::sort(out.begin(), out.end(), [](const CoinAhead& a, const CoinAhead& b) { return a.x < b.x; });
  return out;
}

bool LevelRun::taken(const CoinAhead& c) { return static_cast<const game::CoinPickup*>(c.coin)->collected; }

TrialResult LevelRun::playOn(const platform::InputScript& input, int watchFrom, int lastFrame, const Checkpoint* rejoin) {
  Playing playing;
  while (!playing.done) playOnFor(playing, input, watchFrom, lastFrame, rejoin, std::numeric_limits<int>::max());
  return playing.result;
}

void LevelRun::playOnFor(Playing& playing, const platform::InputScript& input, int watchFrom, int lastFrame, const Checkpoint* rejoin,
                         int frames) {
  const SeparateGame::Inside inside(game_.get());
  TrialResult& r = playing.result;
  auto end = [&](TrialResult::Kind kind) {
    r.kind = kind;
    playing.done = true;
  };
  // The coin list is gathered once per attempt, not once per slice, and starts a little behind the
  // runner because a coin there can still be collected.
  if (!playing.started) {
    playing.coins = coinsAhead(state().x - kCoinOutOfReach);
    playing.started = true;
  }
  for (int played = 0; played < frames && !playing.done; ++played) {
    runFrame(input);
    if (failed()) {
      end(TrialResult::Failed);
      break;
    }
    const RunnerState s = state();
    r.endFrame = s.frame;
    r.x = s.x;
    r.coins = s.coins;
    // A coin is judged once the runner is more than 1.2 past it: one at x 10 is looked at when x
    // exceeds 11.2. The walk ends for good at the first missed coin, so missedCoinX names the
    // earliest one.
    for (auto& next = playing.nextCoin; r.missedCoinFrame == 0 && next < playing.coins.size() && playing.coins[next].x < s.x - kCoinOutOfReach;
         ++next)
      if (!taken(playing.coins[next])) {
        r.missedCoinX = playing.coins[next].x;
        r.missedCoinFrame = s.frame;
      }
    // Finishing is tested before death, so a frame that brings both counts as finished.
    if (s.finished) {
      end(TrialResult::Finished);
      break;
    }
    if (!s.alive) {
      const std::string cause = deathCause();
      r.fell = cause == "a fall";
      cause.copy(r.cause, sizeof r.cause - 1);
      end(TrialResult::Died);
      break;
    }
    if (s.grounded) r.lastGroundFrame = s.frame;
    // With watchFrom 50, a runner in the air from frame 48 to 80 and grounded at 81 gets
    // landedFrame 81. Only the first such landing is kept.
    if (s.frame >= watchFrom) {
      if (!s.grounded) playing.leftGround = true;
      else if (playing.leftGround && r.landedFrame == 0) r.landedFrame = s.frame;
    }
    // The frame number is compared first, so the costly fingerprint is built at most once per
    // attempt. Rejoining takes precedence over running out of frames.
    if (rejoin && s.frame == rejoin->frame && fingerprint() == rejoin->fingerprint) end(TrialResult::Rejoined);
    else if (s.frame >= lastFrame) end(TrialResult::Survived);
  }
}

// Fingerprints are compared as text, so the keys must be written in the same order each time,
// which ordered_json keeps. Any value that affects later frames has to be included, or a trial
// could be taken as rejoined while it would go on differently.
std::string LevelRun::fingerprint() const {
  const SeparateGame::Inside inside(game_.get());
  nlohmann::ordered_json all;
  trace::addTraceState(engine_, {}, all);
  nlohmann::ordered_json kept;
  kept["player"] = all["player"];
  kept["enemies"] = all["enemies"];
  for (const char* flag : {"levelStarted", "levelComplete", "gameOver", "endShown"}) kept[flag] = all["LevelManager"][flag];
  for (const char* value : {"isDead", "numOfLives", "freezeThings", "disableInputs"}) kept[value] = all["Player"][value];
  return kept.dump();
}

// A runner below yMin counts as fallen even with an enemy close by; otherwise the enemy at the
// least straight-line distance is blamed, which is a guess from positions and not a recorded hit.
std::string LevelRun::deathCause() const {
  const SeparateGame::Inside inside(game_.get());
  const auto& runner = game::LevelManager::playerCont;
  if (!runner) return "a fall";
  const platform::Vec3 at = runner->gameObject().position();
  if (at.y < static_cast<float>(runner->yMin)) return "a fall";
  const platform::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const platform::GameObject* enemy : engine_.findAllWithTag("Enemy")) {
    const platform::Vec3 e = enemy->position();
    const float distance = std::hypot(e.x - at.x, e.y - at.y);
    if (distance < best) {
      best = distance;
      nearest = enemy;
    }
  }
  return nearest ? "an enemy (" + nearest->name() + ")" : "an enemy";
}

bool LevelRun::drawsAtRandom() const {
  const SeparateGame::Inside inside(game_.get());
  for (const auto* coins : engine_.findAllComponents<game::CollectableManager>())
    if (coins->randomPlace && coins->levelSize > 1) return true;
  const auto managers = engine_.findAllComponents<game::EnemyManager>();
  for (const auto* spawn : engine_.findAllComponents<game::EnemySpawn>()) {
    // A spawn's own options come first; only when it has none do the first manager's lists apply,
    // the ground list for a height of exactly 1. A forced index counts only if it lies within the
    // list: index 2 of 3 choices is fixed, index 3 is still a draw.
    std::size_t choices = spawn->forcedEnemyOptions.size();
    if (choices == 0 && !managers.empty())
      choices = spawn->gameObject().position().y == 1.0f ? managers.front()->groundEnemies.size() : managers.front()->enemyOptions.size();
    const bool forced = spawn->forcedIndex >= 0 && static_cast<std::size_t>(spawn->forcedIndex) < choices;
    if (choices > 1 && !forced) return true;
  }
  return false;
}

int LevelRun::coinsInLevel() const {
  const SeparateGame::Inside inside(game_.get());
  int total = 0;
  for (const auto* coin : engine_.findAllComponents<game::CoinPickup>())
    if (!coin->gameObject().isCondemned()) total += coin->count;
  return total;
}

bool LevelRun::hasTally() const {
  const SeparateGame::Inside inside(game_.get());
  const game::UIController* hud = game::UIController::getInstance();
  const auto* menu = hud && hud->menuWindow ? hud->menuWindow->getComponent<game::MenuController>() : nullptr;
  return menu && menu->levelCompleteController;
}

// Each missing or inactive piece of the menu gives -1, so this can be asked on every frame while
// the menu is still opening. The tier is read only once the bar's width has reached its target.
int LevelRun::tallyTier() const {
  const SeparateGame::Inside inside(game_.get());
  const game::UIController* hud = game::UIController::getInstance();
  if (!hud || !hud->menuWindow || !hud->menuWindow->activeInHierarchy()) return -1;
  const auto* menu = hud->menuWindow->getComponent<game::MenuController>();
  if (!menu || !menu->levelCompleteContainer || !menu->levelCompleteContainer->activeSelf() || !menu->levelCompleteController)
    return -1;
  const game::LevelCompleteController& tally = *menu->levelCompleteController;
  if (!tally.fillBar || tally.fillBar->width() < tally.target()) return -1;
  return tally.tier();
}

}  // namespace checker
