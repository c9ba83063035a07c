#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/RectTransform.h"

namespace game {

// How far through the level the runner is: a thin bar that fills from the start sign to the end point,
// and a marker riding along it.
class LevelProgress : public platform::Component {
 public:
  platform::Handle<platform::RectTransform> fill;
  platform::Handle<platform::RectTransform> marker;

  static void declare(platform::ComponentDecl<LevelProgress>& d);

  // The share of the way from the start sign to the end point at x, 0 to 1.
  static float shareOfTheWay(float startX, float endX, float x);

 protected:
  void update() override;
};

}  // namespace game
