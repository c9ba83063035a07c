#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/StateAnimator.h"
#include "platform/ui/UIFieldTypes.h"

namespace platform {

class UIImage;

// Fades a UI image by an animator's state: for each named state, the image's opacity (or the size of
// its round hole) goes from `from` to `to` over the state's time, evenly or eased in and out. The
// screen transition covers and uncovers the screen this way.
class StateFade : public Component {
 public:
  struct Step {
    std::string state;
    float from = 0;
    float to = 0;
    static void declare(RecordDecl<Step>& d) {
      d.field("state", &Step::state);
      d.field("from", &Step::from);
      d.field("to", &Step::to);
    }
  };
  Handle<StateAnimator> animator;
  std::vector<Step> steps;
  FadeProperty property = FadeProperty::Opacity;
  bool ease = false;

  static void declare(ComponentDecl<StateFade>& d);
  // The value last given to the image: its opacity, or its hole.
  float value() const { return value_; }

 protected:
  void lateUpdate() override;

 private:
  float value_ = 0;
};

}  // namespace platform
