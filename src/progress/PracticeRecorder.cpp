/*
 * Collects two records of a practice side by side, the input since the recorder woke and the
 * runner's pose per physics step, and joins them into one ghost script. A retry restarts only the
 * poses, while the input capture runs on. The first physics step that finds the end screen up
 * decides once whether the run replaces the stored ghost, and recording stops there.
 */
#include "progress/PracticeRecorder.h"

#include <fmt/format.h>

#include "game/AssistSpeed.h"
#include "game/LevelBests.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/render/SkeletonAnimation.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerMovement.h"
#include "progress/GhostStore.h"
#include "progress/LevelFingerprint.h"

namespace game {

namespace {
constexpr std::size_t kStepsAhead = 7200;  // two minutes: a level's steps never grow the list
constexpr std::size_t kAnimationsAhead = 32;  // more than the runner has: a new one met mid-run makes no list
}

void PracticeRecorder::declare(platform::ComponentDecl<PracticeRecorder>& d) {
  d.describe(
      "Records a practice level from the moment it is made (its input, and the runner as drawn after each physics step "
      "of the attempt under way) and keeps the run as the level's ghost when its end screen shows, if the run is the "
      "best kept. The level flow places it (the template PracticeKit) in every level of a practice.");
}

void PracticeRecorder::awake() {
  scene_ = engine().sceneName();
  capture_ = std::make_unique<platform::InputCapture>(engine());
  header_.scene = scene_;
  header_.seed = engine().random().seed();
  header_.practice = true;
  // The header's assist value is filled in only for a run that begins at another speed than 100.
  if (AssistSpeed::percent() != 100) header_.assist = AssistSpeed::percent();
  header_.dev = Player::devMode;
  header_.p2e = Player::isP2E;
  try {
    track_.level = levelFingerprint(engine().content(), scene_);
  } catch (const platform::ContentFailure&) {
    track_.level.clear();  // a scene loaded is a scene that reads; nothing is kept otherwise
  }
  track_.steps.reserve(kStepsAhead);
  track_.animations.reserve(kAnimationsAhead);
  LevelManager::ResetGameEvent.addListener(lifeToken(), [this] { attemptStarts(); });
}

void PracticeRecorder::attemptStarts() {
  track_.steps.clear();
  // Steps are counted from the recorder's start, not from the retry. After a retry at step 300
  // this holds 300, and the first pose kept belongs to step 301, which places the poses within the
  // uninterrupted input.
  track_.firstStep = stepsSinceStart_;
  tooLong_ = false;
}

void PracticeRecorder::fixedUpdate() {
  ++stepsSinceStart_;
  if (kept_) return;
  // The pose is taken before the end screen is looked for, so the step that ends the run is part
  // of the track.
  recordStep();
  if (LevelManager* level = LevelManager::getInstance(); level && level->isEndShown()) keepIfBest();
}

void PracticeRecorder::recordStep() {
  PlayerMovement* runner = LevelManager::playerCont.get();
  if (!runner || tooLong_) return;
  if (track_.steps.size() >= GhostTrack::kMostSteps) {
    // The flag stops recording, and with it this message, until a retry clears it. A cut-off
    // attempt is not kept at all.
    tooLong_ = true;
    engine().log().info(fmt::format("This attempt at {} is too long to keep as its ghost", scene_));
    return;
  }
  GhostTrack::Step step;
  const platform::Vec3 at = runner->gameObject().position();
  step.x = at.x;
  step.y = at.y;
  const platform::SkeletonAnimation* skeleton = runner->controller ? runner->controller->skeletonAnimation.get() : nullptr;
  if (const auto* entry = skeleton ? skeleton->peek(0) : nullptr) {
    const int index = track_.animationIndex(entry->animationName(), entry->loop());
    // A negative index cannot be stored unsigned, so the step falls back to entry 0 of the
    // animation list.
    step.animation = static_cast<std::uint16_t>(index < 0 ? 0 : index);
    step.time = entry->trackTime();
  }
  track_.steps.push_back(step);
}

void PracticeRecorder::keepIfBest() {
  // Set ahead of the checks, so a run that is turned down also ends the recording.
  kept_ = true;
  if (tooLong_ || track_.level.empty() || track_.steps.empty()) return;
  track_.coins = Player::numOfCoins;
  track_.badge = LevelBests::badgeFor(track_.coins);
  GhostStore& store = GhostStore::of(engine());
  if (const auto kept = store.load(scene_)) {
    GhostTrack best;
    // A tie keeps the old ghost: 460 coins do not replace 460. A ghost that does not parse, or
    // whose level fingerprint differs, gives way whatever its coins.
    if (GhostTrack::fromJson(kept->header().ghost, best).empty() && best.level == track_.level && best.coins >= track_.coins) {
      engine().log().info(fmt::format("The ghost of {} stays: its run took {} coins", scene_, best.coins));
      return;
    }
  }
  platform::InputScript::Header header = header_;
  header.ghost = track_.toJson();
  store.keep(scene_, capture_->script(std::move(header)));
  engine().log().info(fmt::format("This run of {} is its ghost now: {} coins", scene_, track_.coins));
}

}  // namespace game
