#include "platform/ui/StateFade.h"

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UIImage.h"

namespace platform {

void StateFade::declare(ComponentDecl<StateFade>& d) {
  d.describe("Fades the UIImage on its object by an animator's state: in each listed state its opacity runs from `from` to `to`.");
  d.field("animator", &StateFade::animator).required().doc("The animator whose state is followed.");
  d.field("steps", &StateFade::steps).doc("For each state: `state`, `from` and `to` opacity (0 to 1).");
  d.state("opacity", &StateFade::opacity_);
}

void StateFade::lateUpdate() {
  if (!animator) return;
  for (const auto& s : steps)
    if (s.state == animator->stateName()) {
      opacity_ = s.from + (s.to - s.from) * animator->progress();
      break;
    }
  if (auto* image = gameObject().getComponent<UIImage>()) image->setTint({1, 1, 1, opacity_});
}

}  // namespace platform
