#pragma once
#include "game/ClassSingleton.h"
#include "platform/content/LoadContext.h"

namespace game {

// Debug markers for building levels: a dot at a point (an enemy's target point, for example) and a grid
// of 50 x 50 dots from (0, 0) to (49, 49).
class DebugHelper : public ClassSingleton<DebugHelper> {
 public:
  bool logGrid = false;
  platform::TemplateRef debugDot0;

  static void declare(platform::ComponentDecl<DebugHelper>& d);
  void LogGrid();
  static void SpawnDotAt(platform::Vec3 pos);

 protected:
  void start() override;
};

}  // namespace game
