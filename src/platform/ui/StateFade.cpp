/*
 * Once a frame, in the late update, turns the animator's state and progress into a value by the
 * first matching step and writes it to the image.
 */
#include "platform/ui/StateFade.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UIImage.h"

namespace platform {

void StateFade::declare(ComponentDecl<StateFade>& d) {
  d.describe(
      "Fades the UIImage on its object by an animator's state: in each listed state its opacity (or its `hole`) runs "
      "from `from` to `to` over the state's time.");
  d.field("animator", &StateFade::animator).required().doc("The animator whose state is followed.");
  d.field("steps", &StateFade::steps)
      .doc("For each state: `state`, `from` and `to` value (0 to 1). Values beyond are held at 0 or 1, so a step "
           "from 1 to -1 is over halfway through its state.");
  d.field("property", &StateFade::property)
      .doc("What is faded: \"opacity\", or \"hole\", the size of the image's round hole (an iris).");
  d.field("ease", &StateFade::ease).doc("Ease in and out of each step instead of running evenly.");
  d.state("value", &StateFade::value_);
}

void StateFade::lateUpdate() {
  if (!animator) return;
  // With no matching step `value_` keeps its last result, which is still written to the image
  // below.
  for (const auto& s : steps)
    if (s.state == animator->stateName()) {
      const float t = animator->progress();
      // From 1 to -1 at t = 0.25 gives 0.5 evenly, but 0.6875 eased (t becomes 0.15625). From t =
      // 0.5 on both are held at 0.
      value_ = std::clamp(s.from + (s.to - s.from) * (ease ? t * t * (3 - 2 * t) : t), 0.0f, 1.0f);
      break;
    }
  auto* image = gameObject().getComponent<UIImage>();
  if (!image) return;
  // Fading opacity also sets the tint's colour to white, replacing one set elsewhere.
  if (property == FadeProperty::Hole) image->hole = value_;
  else image->setTint({1, 1, 1, value_});
}

}  // namespace platform
