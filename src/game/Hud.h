#pragma once

namespace game {

// What the game in progress and the runner ask of the heads-up display, which stands above them
// (src/ui/): registering the HUD's components puts its operations here (UIController::answerTheGame),
// so that the coin count, the lives, the retry prompt and the level menu follow the game without the
// game naming the HUD. Until then each call does nothing, as the HUD's own operations do while no HUD
// is in the scene. The calls are wiring, the same for the whole process, so no reset lists them.
struct HudCalls {
  void (*coinsChanged)() = [] {};
  void (*livesChanged)() = [] {};
  void (*showRetry)(bool show) = [](bool) {};
  void (*openMenu)() = [] {};
};
inline HudCalls hud;

}  // namespace game
