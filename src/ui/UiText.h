#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/ui/UIText.h"

namespace game {

// A label made of two texts, a white one over a black one offset behind it, that always show the same
// string: readable over any background.
class UiText : public platform::Component {
 public:
  platform::Handle<platform::UIText> white;
  platform::Handle<platform::UIText> black;

  static void declare(platform::ComponentDecl<UiText>& d);
  void Set(const std::string& text);
  std::string text() const { return white ? white->text() : std::string(); }
};

// A number of coins as the menus show it, after a multiplication sign so that it reads as a count:
// "\u00d7 460".
std::string coinCountText(int coins);

}  // namespace game
