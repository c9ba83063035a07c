/*
 * Writes the game's state into one trace line as JSON. `addTraceState` is the entry point and
 * calls one helper per section, each of which looks up the live objects afresh, so nothing is kept
 * between lines. A helper whose main object is absent returns null, which keeps its section's key
 * in the line. The "run" and "watch" sections are different: they are left out altogether when
 * they have nothing to tell.
 */
#include "trace/GameTrace.h"

#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/AssistSpeed.h"
#include "game/RunMode.h"
#include "progress/GhostRunner.h"
#include "level/EnemyController.h"
#include "ui/LevelCompleteController.h"
#include "ui/MenuController.h"
#include "ui/UIController.h"
#include "ui/UiText.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/UIText.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerMovement.h"

namespace trace {

using namespace game;  // the trace reads the game's state by its own names

namespace {

nlohmann::json position(const platform::GameObject& o) {
  const platform::Vec3 p = o.position();
  return nlohmann::json::array({p.x, p.y, p.z});
}

nlohmann::ordered_json levelState() {
  nlohmann::ordered_json j;
  j["levelStarted"] = LevelManager::levelStarted;
  j["levelComplete"] = LevelManager::levelComplete;
  j["gameOver"] = LevelManager::gameOver;
  LevelManager* level = LevelManager::getInstance();
  // Null means there is no level manager at all, as opposed to false for an end not shown yet. The
  // other values are static and can be read without an instance.
  j["endShown"] = level ? nlohmann::json(level->isEndShown()) : nlohmann::json(nullptr);
  j["shakeTime"] = LevelManager::shakeTimeLeft();
  return j;
}

// The object is built ordered but returned as plain `nlohmann::json`, which sorts its keys: they
// come out as animation, jumpVel, m_Grounded, position. `cameraState` and `hudState` do the same,
// so changing a return type would reorder the trace.
nlohmann::json playerState() {
  PlayerMovement* movement = LevelManager::playerCont.get();
  if (!movement) return nullptr;
  nlohmann::ordered_json j;
  j["position"] = position(movement->gameObject());
  // Without a controller these keys are missing, not null; a reader of the trace has to allow for
  // both shapes.
  if (PlayerCharacterController* c = movement->controller.get()) {
    j["m_Grounded"] = c->m_Grounded;
    j["jumpVel"] = c->jumpVelocity();
    j["animation"] = c->skeletonAnimation ? c->skeletonAnimation->currentName(0) : "";
  }
  return j;
}

nlohmann::json cameraState() {
  LevelManager* level = LevelManager::getInstance();
  if (!level || !level->camController) return nullptr;
  nlohmann::ordered_json j;
  const auto& cam = *level->camController;
  j["follow"] = cam.follow ? nlohmann::json(cam.follow->name()) : nlohmann::json(nullptr);
  const platform::Vec3 p = cam.position();
  j["position"] = {p.x, p.y, p.z};
  return j;
}

nlohmann::ordered_json enemiesState(platform::Engine& engine) {
  auto out = nlohmann::ordered_json::array();
  for (EnemyController* e : engine.findAllComponents<EnemyController>()) {
    // An object marked for removal can still be found by the search, but no longer counts as an
    // enemy in the trace.
    if (e->gameObject().isCondemned()) continue;
    // An enemy may move another object than the one that carries its controller. The position is
    // taken from the moved one, while the name below stays that of the controller's object.
    const platform::GameObject& moved = e->objectToMove ? *e->objectToMove : e->gameObject();
    nlohmann::ordered_json j;
    j["name"] = e->gameObject().name();
    j["position"] = position(moved);
    j["enemyTriggered"] = e->enemyTriggered;
    j["isDead"] = e->isDead;
    j["passedPlayer"] = e->passedPlayer;
    out.push_back(j);
  }
  return out;
}

nlohmann::json hudState() {
  UIController* hud = UIController::getInstance();
  if (!hud) return nullptr;
  nlohmann::ordered_json j;
  // `activeInHierarchy` also covers a window hidden through a parent; the containers inside then
  // need only their own `activeSelf`.
  const bool open = hud->menuWindow && hud->menuWindow->activeInHierarchy();
  j["menuOpen"] = open;
  nlohmann::json menu = nullptr;
  if (open)
    if (auto* m = hud->menuWindow->getComponent<MenuController>()) {
      // The first match wins, so if several containers are on, game over goes before level
      // complete, and that before pause. An open window with none of them on leaves "menu" null.
      if (m->gameOverContainer && m->gameOverContainer->activeSelf()) menu = "gameOver";
      else if (m->levelCompleteContainer && m->levelCompleteContainer->activeSelf()) menu = "levelComplete";
      else if (m->pauseContainer && m->pauseContainer->activeSelf()) menu = "pause";
      // The tally keys exist only while the level-complete menu is up. The bar's width is the raw
      // one, which may exceed a full bar.
      if (menu == "levelComplete" && m->levelCompleteController) {
        j["tallyTier"] = m->levelCompleteController->tier();
        j["tallyBar"] = m->levelCompleteController->fillBar ? m->levelCompleteController->fillBar->width() : 0.0f;
      }
    }
  j["menu"] = menu;
  j["retryShown"] = hud->retryPopup && hud->retryPopup->activeInHierarchy();
  // Condemned icons are still among the children for a while, so the plain number of children
  // could be too high just after a life is lost.
  int icons = 0;
  if (hud->lifeContainer)
    for (auto* icon : hud->lifeContainer->children()) icons += icon->isCondemned() ? 0 : 1;
  j["lifeIcons"] = icons;
  j["coinText"] = hud->coinCount ? hud->coinCount->text() : "";
  return j;
}

// What --watch shows of an object: where it is in the world, whether it is on, and its text if it
// shows one (a UI text, or a two-layer label).
nlohmann::ordered_json watchedState(const platform::GameObject& o) {
  nlohmann::ordered_json j;
  j["position"] = position(o);
  j["active"] = o.activeInHierarchy();
  const platform::Vec3 s = o.lossyScale();
  j["scale"] = {s.x, s.y, s.z};
  j["rotation"] = o.worldRotationZ();
  // An object that has both kinds of text reports its `UIText`; one with neither gets no "text"
  // key.
  if (const auto* text = o.getComponent<platform::UIText>()) j["text"] = text->text();
  else if (const auto* label = o.getComponent<UiText>()) j["text"] = label->text();
  return j;
}

// The first object of that name, active or not, in creation order.
const platform::GameObject* findAnyByName(platform::Engine& engine, const std::string& name) {
  // A walk over the objects for each watched name on each line, so a long watch list makes tracing
  // slower.
  for (const auto& o : engine.objects())
    if (o->name() == name && !o->isCondemned()) return o.get();
  return nullptr;
}

// Only a run other than a main game at full speed says what it is, so that the main game's traces stay
// as they were.
bool tracesRun() {
  const RunMode& run = RunMode::current();
  // One deviation is enough: a main game with assist at 70 percent is reported, one at 100 percent
  // and not assisted is not.
  return run.kind() != RunMode::Kind::Main || run.assisted() || AssistSpeed::percent() != 100;
}

// Where the practice ghost is drawn, or null.
nlohmann::json ghostState(platform::Engine& engine) {
  // The first runner that has a place to show decides; runners without one are passed over.
  for (GhostRunner* g : engine.findAllComponents<GhostRunner>())
    if (const auto at = g->shownAt()) return nlohmann::json::array({at->x, at->y, at->z});
  return nullptr;
}

nlohmann::ordered_json runState(platform::Engine& engine) {
  const RunMode& run = RunMode::current();
  nlohmann::ordered_json j;
  j["mode"] = run.name();
  j["practice"] = run.isPractice();
  j["assist"] = AssistSpeed::percent() / 100.0;  // 0.7, not the float nearest to it
  j["assisted"] = run.assisted();
  j["ghost"] = ghostState(engine);
  return j;
}

}  // namespace

void addTraceState(platform::Engine& engine, const std::vector<std::string>& watched, nlohmann::ordered_json& line) {
  line["Player"] = Player::traceState();
  line["LevelManager"] = levelState();
  line["player"] = playerState();
  line["camera"] = cameraState();
  line["enemies"] = enemiesState(engine);
  line["HUD"] = hudState();
  if (tracesRun()) line["run"] = runState(engine);
  // Returning here keeps the "watch" key out of lines when no object was asked for.
  if (watched.empty()) return;
  nlohmann::ordered_json objects = nlohmann::ordered_json::object();
  for (const auto& name : watched) {
    const platform::GameObject* o = findAnyByName(engine, name);
    // A name that matches nothing is written as null, so an object that appears later keeps the
    // same key throughout the trace. A name given twice yields a single entry.
    objects[name] = o ? watchedState(*o) : nlohmann::ordered_json(nullptr);
  }
  line["watch"] = objects;
}

}  // namespace trace
