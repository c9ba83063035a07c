#pragma once
#include "platform/Component.h"
#include "platform/content/Assets.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace game {

// The level-complete tally: a bar that fills in game time with the attempt's coins (1000 fill it) and a
// badge that steps up from tier 0 to tier 3 as the bar passes 30 %, 60 % and 99.5 % of its length, each
// step with a coin sound; the bar ticks (`fillSound`, higher and higher) at every tenth it passes. The
// bar may grow past its full length; what is drawn of it (`barLook`) stops at the end of its track.
class LevelCompleteController : public platform::Component {
 public:
  platform::SkeletonRef badge0, badge1, badge2, badge3;
  platform::Handle<platform::UIText> coinText;
  platform::Handle<platform::UIImage> badgeImg;
  platform::Handle<platform::RectTransform> fillBar;
  platform::Handle<platform::RectTransform> barLook;
  platform::Handle<platform::GameObject> levelCompleteText;
  float speed = 50;
  bool test = false;
  platform::ClipRef tier3sound;
  platform::ClipRef fillSound;

  static void declare(platform::ComponentDecl<LevelCompleteController>& d);

  void Init();
  void SetBar();
  void SetCoins();
  void SetTierBadge();
  void SetGameComplete(bool complete);
  // The tick of the bar growing from `from` to `to`, once it passes another tenth of a full bar.
  void TickWhileFilling(float from, float to) const;
  // The drawn bar follows the bar up to its full length.
  void ShowBar() const;

  int tier() const { return currentTier; }
  float target() const { return targetLength; }

 protected:
  void start() override;
  void update() override;

 private:
  void awardTiers();

  float fullLength = 0;
  float targetLength = 0;
  float percentComplete = 0;
  int currentTier = 0;
  float tier1Len = 0, tier2Len = 0, tier3Len = 0;
};

}  // namespace game
