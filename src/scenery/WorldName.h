#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace game {

// Which world a level belongs to, on its world's backdrop: the name a player knows it by, its number
// and the levels it holds. The HUD's level card reads it.
class WorldName : public platform::Component {
 public:
  std::string title;
  std::int32_t number = 1;
  std::int32_t firstLevel = 1;
  std::int32_t lastLevel = 1;

  static void declare(platform::ComponentDecl<WorldName>& d);
};

}  // namespace game
