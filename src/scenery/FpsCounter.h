#pragma once
#include "platform/Component.h"
#include "platform/ui/UIText.h"

namespace game {

// A frame-rate label: the rate of a single frame in real time, refreshed at most once per
// `_hudRefreshRate` seconds; the game clock's time scale does not touch it.
class FpsCounter : public platform::Component {
 public:
  platform::Handle<platform::UIText> _fpsText;
  float _hudRefreshRate = 1;

  static void declare(platform::ComponentDecl<FpsCounter>& d);
  // The label for a frame of `frameSeconds`: the division in single precision, truncated.
  static std::string labelFor(float frameSeconds);

 protected:
  void update() override;

 private:
  double _timer = 0;
};

}  // namespace game
