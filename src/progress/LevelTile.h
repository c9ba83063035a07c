#pragma once
#include "platform/Component.h"
#include "platform/content/Assets.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace game {

// One level on the level map: its number, the best badge and coins kept for it (marked when that best
// was played below full speed), or a lock while it is beyond the highest level reached. Its button
// starts practice of an open level.
class LevelTile : public platform::Component {
 public:
  int level = 1;
  platform::Handle<platform::UIButton> button;
  platform::Handle<platform::UIText> numberText;
  platform::Handle<platform::UIImage> badgeImg;
  platform::Handle<platform::UIText> coinsText;
  platform::Handle<platform::GameObject> lockIcon;
  platform::Handle<platform::GameObject> assistMark;
  platform::SkeletonRef badge0, badge1, badge2, badge3;

  static void declare(platform::ComponentDecl<LevelTile>& d);

  // Shows the level as the records have it now.
  void Show();
  void ClickPlay();
  bool open() const { return open_; }

 protected:
  void start() override { Show(); }

 private:
  const platform::SkeletonRef& badge(int tier) const;
  bool open_ = false;
};

}  // namespace game
