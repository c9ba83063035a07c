#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class RectTransform;
class UIText;

// A counter that pops when it counts up: when the text it watches changes to a larger number (or,
// for a text that is not a number, to anything else), the texts and images under its object grow by
// `growth` and ease back to their size over `duration`. The coin counter bumps this way.
class UIPop : public Component {
 public:
  Handle<UIText> watch;
  float growth = 0.3f;     // at the peak, as a fraction of the normal size
  float duration = 0.25f;  // seconds of game time

  static void declare(ComponentDecl<UIPop>& d);

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  struct Grown {
    Handle<UIText> text;
    Handle<RectTransform> rect;  // of an image
    float size = 0;              // the image's width
    float height = 0;            // the image's height
    Vec3 position;               // the image's anchored position
  };
  bool countsUp(const std::string& from, const std::string& to) const;
  void scaleAll(float factor);

  std::vector<Grown> grown_;
  std::string last_;
  float elapsed_ = -1;  // below 0: at rest
};

}  // namespace platform
