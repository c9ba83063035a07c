/*
 * Writes a frame rate into a label at intervals, using unscaled time throughout.
 */
#include "scenery/FpsCounter.h"

#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void FpsCounter::declare(platform::ComponentDecl<FpsCounter>& d) {
  d.describe("A frame-rate label, \"FPS: \" and the rate of one frame, refreshed every `_hudRefreshRate` seconds of real time.");
  d.field("_fpsText", &FpsCounter::_fpsText).required().doc("The label.");
  d.field("_hudRefreshRate", &FpsCounter::_hudRefreshRate).doc("Seconds between updates of the label.");
}

std::string FpsCounter::labelFor(float frameSeconds) {
  // The negated test sends NaN here too, along with zero and negative times. Otherwise 0.016 s
  // gives about 62.5, shown as 62.
  if (!(frameSeconds > 0)) return "FPS: 0";
  return "FPS: " + std::to_string(static_cast<int>(1.0f / frameSeconds));
}

void FpsCounter::update() {
  const auto& clock = engine().clock();
  if (!(clock.unscaledTime() > _timer)) return;
  if (_fpsText) _fpsText->setText(labelFor(clock.unscaledDeltaTime()));
  // Counted from now, so a long frame causes one update, not several.
  _timer = clock.unscaledTime() + _hudRefreshRate;
}

}  // namespace game
