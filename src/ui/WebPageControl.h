#pragma once
#include "platform/Component.h"

namespace game {

// On a control whose only use is to open a web page (learn more): the control is not shown in a
// build or on a machine that cannot show the player a web page, where it would do nothing.
class WebPageControl : public platform::Component {
 public:
  static void declare(platform::ComponentDecl<WebPageControl>& d);

 protected:
  void onEnable() override;
};

}  // namespace game
