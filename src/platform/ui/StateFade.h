#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/StateAnimator.h"

namespace platform {

class UIImage;

// Fades a UI image by an animator's state: for each named state, the image's opacity goes from `from`
// to `to` over the state's time. The screen transition covers and uncovers the screen this way.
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

  static void declare(ComponentDecl<StateFade>& d);
  float opacity() const { return opacity_; }

 protected:
  void lateUpdate() override;

 private:
  float opacity_ = 0;
};

}  // namespace platform
