#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// A control that leads to a web page: the game's own page unless the scene names another.
class Link : public platform::Component {
 public:
  std::string linkToOpen;

  static void declare(platform::ComponentDecl<Link>& d);

  // Opening pages belongs to the web build; elsewhere it does nothing.
  void OpenLinkJSPlugin();

 protected:
  void awake() override;
};

}  // namespace game
