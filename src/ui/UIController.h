#pragma once
#include "game/ClassSingleton.h"
#include "platform/ProcessWide.h"
#include "platform/content/LoadContext.h"
#include "platform/ui/UIText.h"

namespace game {

// The level's heads-up display: the coin counter, the life icons, the developer marker, the optional
// directions panel, the retry prompt after a death, and the switch between the in-play overlay and the
// level menu window. The game refreshes it through its static operations, which act on the registered
// instance, so nothing else needs a reference to it.
class UIController : public ClassSingleton<UIController> {
 public:
  platform::Handle<platform::UIText> coinCount;
  platform::Handle<platform::UIText> coinCountBG;
  platform::Handle<platform::GameObject> retryPopup;
  platform::Handle<platform::GameObject> devIndicator;
  platform::Handle<platform::GameObject> lvlDirections;
  platform::Handle<platform::GameObject> menuWindow;
  platform::Handle<platform::GameObject> mainOverlay;
  platform::Handle<platform::GameObject> lifeContainer;
  platform::TemplateRef lifePrefab;
  platform::TemplateRef youWonPrefab;

  static void declare(platform::ComponentDecl<UIController>& d);
  // Puts the HUD's operations where the game and the runner call them (game/Hud.h).
  static void answerTheGame();

  static void UpdateCoins();
  void SetLives();
  static void ShowRetryButton(bool show);
  void ClickRetry();
  void ShowDirections(bool show);
  void OpenMenu(bool toOpen);
  void OpenMenu() { OpenMenu(true); }
  static void HideMainOverlay();
  static void ShowYouWon(bool toShow);

  // The pause menu may open: the window is closed and the level is neither complete nor over.
  bool canPause() const;
  // The pause menu shows: the window is open and the level is neither complete nor over.
  bool isPaused() const;
  // Escape and a controller's start button: they close the settings window over the pause menu, or
  // else resume as the menu's Resume does.
  void BackFromPause();
  // Escape, a controller's start button and the window losing its focus open the pause menu.
  static void PauseFromOutside();
  static platform::GameObject* youWonScreen() { return currentYouWon.get(); }

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  static inline platform::Handle<platform::GameObject> currentYouWon;
  static inline const platform::ProcessWide processWide{currentYouWon};
};

}  // namespace game
