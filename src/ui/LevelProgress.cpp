/*
 * Turns the runner's x position into a share of the level and writes it to the bar's anchors on
 * each update. Anchors are fractions of the parent, so the track can have any width and no pixel
 * sizes are needed here.
 */
#include "ui/LevelProgress.h"

#include <algorithm>

#include "game/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void LevelProgress::declare(platform::ComponentDecl<LevelProgress>& d) {
  d.describe(
      "A thin bar of how far the runner is through the level, from the level manager's start sign to its end point: "
      "`fill` reaches across its parent by that share (its right anchor), and `marker` rides at its end.");
  d.field("fill", &LevelProgress::fill).doc("The bar's filled part, its left edge on the track's left.");
  d.field("marker", &LevelProgress::marker).doc("A mark at the runner's place along the track.");
}

float LevelProgress::shareOfTheWay(float startX, float endX, float x) {
  // Covers an end at or before the start, which would divide by zero or run backwards. From 10 to
  // 210, a runner at 60 gives 50 / 200 = 0.25.
  if (!(endX > startX)) return 0;
  return std::clamp((x - startX) / (endX - startX), 0.0f, 1.0f);
}

void LevelProgress::update() {
  const LevelManager* level = LevelManager::getInstance();
  const auto& runner = LevelManager::playerTransform;
  // While any of these is absent, the bar keeps its last reading.
  if (!level || !runner || !level->startSign || !level->endPoint) return;
  const float share = shareOfTheWay(level->startSign->position().x, level->endPoint->position().x, runner->position().x);
  if (fill) fill->anchorMax.x = share;
  // Both anchors move together, so the marker shifts without being stretched.
  if (marker) marker->anchorMin.x = marker->anchorMax.x = share;
}

}  // namespace game
