/*
 * Plays the coin tally of a finished level. `Init` begins it: it turns the coins into a share of
 * the bar, and `SetBar` measures the full width, derives the target and the badge lengths from it
 * and empties the bar. From then on `update` widens `fillBar` until it reaches the target, and
 * each step drives the tick, the drawn bar and the badge in turn. The width of `fillBar` is itself
 * the progress, so nothing else may resize it during the tally.
 */
#include "ui/LevelCompleteController.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "game/Player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "game/LevelBests.h"
#include "ui/UiText.h"

namespace game {

namespace {
// Taken from `LevelBests` rather than written out here, so the tally and that class cannot
// disagree on where a badge begins.
constexpr float kTier1 = LevelBests::kBadgeFractions[0], kTier2 = LevelBests::kBadgeFractions[1],
                kTier3 = LevelBests::kBadgeFractions[2];  // of a full bar
}

void LevelCompleteController::declare(platform::ComponentDecl<LevelCompleteController>& d) {
  d.describe(
      "The level-complete tally: `fillBar` grows at `speed` canvas units per second to its laid-out width times "
      "coins / 1000; the badge steps to tier 1, 2 and 3 as it passes 30 %, 60 % and 99.5 % of that width.");
  d.field("badge0", &LevelCompleteController::badge0).doc("Badge shown when the tally starts.");
  d.field("badge1", &LevelCompleteController::badge1).doc("Badge of tier 1.");
  d.field("badge2", &LevelCompleteController::badge2).doc("Badge of tier 2.");
  d.field("badge3", &LevelCompleteController::badge3).doc("Badge of tier 3.");
  d.field("coinText", &LevelCompleteController::coinText).required().doc("Shows \"\u00d7 \" and the attempt's coins.");
  d.field("badgeImg", &LevelCompleteController::badgeImg).required().doc("Shows the current badge.");
  d.field("fillBar", &LevelCompleteController::fillBar).required().doc("The bar; its laid-out width is a full bar.");
  d.field("barLook", &LevelCompleteController::barLook)
      .doc("What is drawn of the bar, if not `fillBar` itself: as wide as the bar, but never wider than a full bar.");
  d.field("levelCompleteText", &LevelCompleteController::levelCompleteText).doc("The level-complete caption.");
  d.field("speed", &LevelCompleteController::speed).doc("Growth of the bar, canvas units per second of game time.");
  d.field("test", &LevelCompleteController::test).doc("Developer switch: at the first frame, pretend 1000 coins and start.");
  d.field("tier3sound", &LevelCompleteController::tier3sound).doc("Sound of the tier-3 badge.");
  d.field("fillSound", &LevelCompleteController::fillSound)
      .doc("Ticks each time the bar passes another tenth of its full width, higher as it fills (on the audio manager's `UI`).");
  d.state("fullLength", &LevelCompleteController::fullLength);
  d.state("targetLength", &LevelCompleteController::targetLength);
  d.state("currentTier", &LevelCompleteController::currentTier);
  d.action("SetGameComplete", &LevelCompleteController::SetGameComplete);
}

void LevelCompleteController::start() {
  // The sound is prepared before the early return, since a normal game needs it too. Outside the
  // developer switch, `start` does not begin the tally; that takes a call to `Init`.
  AudioManager::PrepareUISound(fillSound);
  if (!test) return;
  Player::numOfCoins = 1000;
  Init();
}

void LevelCompleteController::Init() {
  // Not capped at 1: 1500 coins give 1.5, and the bar then grows to one and a half times its full
  // length.
  percentComplete = static_cast<float>(Player::numOfCoins) / 1000.0f;
  SetBar();
  SetCoins();
}

void LevelCompleteController::SetBar() {
  // Opening the menu window froze the clock; the bar grows on game time.
  engine().clock().setTimeScale(1);
  // Has to be read before the bar is emptied below, as the laid-out width is the only source of
  // the full length. `SetBar` therefore expects a bar that has not started to fill.
  const float f = fillBar ? fillBar->width() : 0;
  // For a bar 400 wide the badges lie at 120, 240 and 398. With 500 coins the target is 200, so
  // the tally ends with tier 1.
  tier1Len = f * kTier1;
  tier2Len = f * kTier2;
  tier3Len = f * kTier3;
  fullLength = f;
  targetLength = f * percentComplete;
  if (fillBar) fillBar->setWidth(0);
  ShowBar();
  if (badgeImg) badgeImg->sprite = badge0;
  // The badges the bar will reach are worked out now, not in the frames the card fills.
  for (const auto& badge : {badge1, badge2, badge3}) platform::UIImage::holdPose(badge);
}

void LevelCompleteController::SetCoins() {
  if (coinText) coinText->setText(coinCountText(Player::numOfCoins));
}

void LevelCompleteController::update() {
  // Before `Init` the target is 0, so nothing moves. The growth is not cut off at the target: the
  // last step may overshoot it by up to `speed` times the frame time, and the next update stops
  // here.
  if (!fillBar || !(fillBar->width() < targetLength)) return;
  const float before = fillBar->width();
  fillBar->setWidth(fillBar->width() + speed * engine().clock().deltaTime());
  TickWhileFilling(before, fillBar->width());
  ShowBar();
  SetTierBadge();
}

void LevelCompleteController::ShowBar() const {
  if (barLook && fillBar) barLook->setWidth(std::min(fillBar->width(), fullLength));
}

void LevelCompleteController::TickWhileFilling(float from, float to) const {
  // An empty bar has no tenths, and the guard keeps the division below from dividing by zero.
  if (!fillSound || fullLength <= 0) return;
  const float tenth = fullLength / 10;
  // Compares whole tenths before and after the step. On a bar 400 wide, going from 78 to 81
  // changes 1 into 2, which ticks with a factor of 1.12. A step across several tenths ticks once,
  // for the highest, and past a full bar the count simply goes on to 11 and beyond.
  const auto passed = static_cast<int>(to / tenth);
  if (passed > static_cast<int>(from / tenth)) AudioManager::PlayUISound(fillSound, 1 + 0.06f * static_cast<float>(passed));
}

// Compares the tier before and after, so a step that awards several tiers stores only the highest,
// and a step that awards none stores nothing.
void LevelCompleteController::SetTierBadge() {
  const int before = currentTier;
  awardTiers();
  if (currentTier > before) keepAwardedBadge(currentTier);  // the level map keeps the best badge
}

// Needs `fillBar` to be set, which `update` has checked before it gets here. The lengths ascend,
// so the tests must stay in this order: a jump from 0 to 250 on a bar 400 wide takes tier 1, then
// tier 2, and leaves `badge2` showing. The limits on `currentTier` let each award happen once.
void LevelCompleteController::awardTiers() {
  // Each rule reads the bar afresh; one long step can award several tiers, in order, each with its sound.
  if (fillBar->width() > tier1Len && currentTier <= 0) {
    ++currentTier;
    if (badgeImg) badgeImg->sprite = badge1;
    AudioManager::CollectCoin(nullptr);
  }
  if (fillBar->width() > tier2Len && currentTier <= 1) {
    ++currentTier;
    if (badgeImg) badgeImg->sprite = badge2;
    AudioManager::CollectCoin(nullptr);
  }
  // The comparison is strict, as for the other tiers: a bar standing exactly on the length has not
  // passed it.
  if (fillBar->width() > tier3Len && currentTier <= 2) {
    ++currentTier;
    if (badgeImg) badgeImg->sprite = badge3;
    AudioManager::CollectCoin(tier3sound);
  }
}

void LevelCompleteController::SetGameComplete(bool) {
  if (levelCompleteText) levelCompleteText->setActive(true);
}

}  // namespace game
