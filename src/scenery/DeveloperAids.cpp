/*
 * Holds one working building aid, which rounds a position, and two components with nothing but a
 * description.
 */
#include "scenery/DeveloperAids.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void SnapToGrid::declare(platform::ComponentDecl<SnapToGrid>& d) {
  d.describe("Rounds its object's position to whole numbers (ties to the even one) when `Snap` is called.");
  d.action("Snap", &SnapToGrid::Snap);
}

// Each axis is rounded by itself: (2.5, 3.5, -1.2) becomes (2, 4, -1). z is rounded too, so a
// fractional depth is lost.
void SnapToGrid::Snap() {
  const platform::Vec3 p = gameObject().position();
  // nearbyint rounds with the current mode, which is to-nearest-even unless someone changed it.
  gameObject().setPosition({std::nearbyint(p.x), std::nearbyint(p.y), std::nearbyint(p.z)});
}

void TakeScreenShot::declare(platform::ComponentDecl<TakeScreenShot>& d) { d.describe("Kept for level files; does nothing."); }

void TestContract::declare(platform::ComponentDecl<TestContract>& d) { d.describe("Kept for level files; does nothing."); }

}  // namespace game
