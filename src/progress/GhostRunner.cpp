/*
 * Replays a kept track on the ghost's skeleton, one recorded step per physics step. On start it
 * reads the setting, loads the scene's recording from GhostStore and accepts it only if its
 * fingerprint matches the level; ready_ holds the outcome. From then on fixedUpdate walks next_
 * through the steps, and the game's reset event sends it back to the first one.
 */
#include "progress/GhostRunner.h"

#include <fmt/format.h>

#include "game/LevelManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "player/PlayerMovement.h"
#include "progress/GhostSetting.h"
#include "progress/GhostStore.h"
#include "progress/LevelFingerprint.h"

namespace game {

namespace {
constexpr float kPaleness = 0.7f;
}

void GhostRunner::declare(platform::ComponentDecl<GhostRunner>& d) {
  d.describe(
      "Draws the best practice run of the level kept in the data folder as `ghost`, a skeleton shown step for step where "
      "that run's runner was (and as it was posed), from the start of each attempt. Nothing of the level reads it. The "
      "level flow places it (the template PracticeKit) in every level of a practice.");
  d.field("ghost", &GhostRunner::ghost).required().doc("The ghost's skeleton, on an object of its own: hidden while there is nothing to show.");
}

void GhostRunner::awake() {
  // Only the position in the track is rewound; the track itself stays loaded, so a retry needs no
  // new read of the store.
  LevelManager::ResetGameEvent.addListener(lifeToken(), [this] {
    next_ = 0;
    hide();
  });
}

void GhostRunner::start() {
  hide();
  // Its parts are the runner's dark outlines: mixed most of the way to white, the silhouette shows
  // on every sky as a pale shape of the runner.
  if (ghost) ghost->flash = kPaleness;
  // The setting is read here alone, so switching the ghost on or off takes effect at the next
  // start of this component. When it is off, the store is not read at all.
  ready_ = GhostSetting::enabled(engine().prefs()) && loadTrack();
  // Drawn at the runner's size: the run was the same runner.
  if (ready_ && ghost && LevelManager::playerTransform) ghost->gameObject().setLocalScale(LevelManager::playerTransform->lossyScale());
}

// Returns true only for a readable, matching track with at least one step. After a false return
// track_ may hold leftovers, which is harmless because ready_ stays false and fixedUpdate leaves
// before reading them.
bool GhostRunner::loadTrack() {
  const std::string& scene = engine().sceneName();
  const auto kept = GhostStore::of(engine()).load(scene);
  if (!kept) return false;
  if (const std::string why = GhostTrack::fromJson(kept->header().ghost, track_); !why.empty()) {
    engine().log().error(fmt::format("The ghost of {} cannot be shown: {}; the next run of the level replaces it", scene, why));
    return false;
  }
  std::string level;
  try {
    level = levelFingerprint(engine().content(), scene);
  } catch (const platform::ContentFailure&) {
  }
  if (level != track_.level) {
    engine().log().info(fmt::format("The ghost of {} was run on another version of the level: not shown, and the next run "
                                    "of the level replaces it",
                                    scene));
    return false;
  }
  return !track_.steps.empty();
}

void GhostRunner::fixedUpdate() {
  if (!ready_) return;
  if (next_ < track_.steps.size()) show(track_.steps[next_]);
  else hide();
  // Counts on past the end, which keeps the ghost hidden until a reset: a track of 3 steps is
  // shown for three physics steps and hidden from the fourth.
  ++next_;
}

void GhostRunner::show(const GhostTrack::Step& step) {
  if (!ghost) return;
  platform::GameObject& drawn = ghost->gameObject();
  if (!drawn.activeSelf()) drawn.setActive(true);
  drawn.setPosition({step.x, step.y, 0});
  // The index is in range because fromJson refuses a step that points outside the animation list.
  const GhostTrack::Animation& animation = track_.animations.at(step.animation);
  ghost->showAt(animation.name, animation.loop, step.time);
}

void GhostRunner::hide() {
  if (ghost && ghost->gameObject().activeSelf()) ghost->gameObject().setActive(false);
}

// Asks for the whole hierarchy, so a ghost under an inactive parent also counts as not shown.
std::optional<platform::Vec3> GhostRunner::shownAt() const {
  if (!ghost || !ghost->gameObject().activeInHierarchy()) return std::nullopt;
  return ghost->gameObject().position();
}

}  // namespace game
