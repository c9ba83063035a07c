#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/ProcessWide.h"

namespace game {

// Rounds its object's position to whole numbers, ties to the even one; for lining objects up while
// building a level.
class SnapToGrid : public platform::Component {
 public:
  static void declare(platform::ComponentDecl<SnapToGrid>& d);
  void Snap();
};

// Kept for level files; it does nothing while the game runs.
class TakeScreenShot : public platform::Component {
 public:
  static inline std::int32_t screenShotNum = 20;
  static inline const platform::ProcessWide processWide{screenShotNum};
  static void declare(platform::ComponentDecl<TakeScreenShot>& d);
};

// Kept for level files; it has no behaviour.
class TestContract : public platform::Component {
 public:
  static void declare(platform::ComponentDecl<TestContract>& d);
};

}  // namespace game
