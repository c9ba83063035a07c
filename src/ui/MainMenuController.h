#pragma once
#include "backend/LockScreen.h"
#include "game/ClassSingleton.h"
#include "platform/ProcessWide.h"
#include "platform/Routine.h"
#include "ui/UiText.h"

namespace game {

// The main menu: the version and developer labels, the player's records, the splash on the way in,
// the version wall and the lobby the play control opens. Its first frame starts the menu's music and
// uncovers the screen.
class MainMenuController : public ClassSingleton<MainMenuController> {
 public:
  platform::Handle<UiText> devIndicator;
  platform::Handle<UiText> versionTxt;
  platform::Handle<UiText> highScores;
  platform::Handle<platform::GameObject> splashScreen;
  platform::Handle<platform::GameObject> lobbyScreen;
  platform::Handle<LockScreen> lockScreen;

  // Whether the splash has been shown in this run; a menu opened while it is false shows it.
  static inline bool splashShown = true;
  static inline const platform::ProcessWide processWide{splashShown};

  static void declare(platform::ComponentDecl<MainMenuController>& d);

  void SetScreenText();
  // The menu itself: splash gone, a fresh game, the screen uncovered, the menu's music.
  void InitScreens();
  // Shows the splash for 1.3 s of game time, then covers the screen and opens the menu behind it.
  platform::Routine ShowSplash();
  void ShowLobby();
  void RemoveLockScreen();

 protected:
  void onEnable() override;
  void start() override;
  void onDestroy() override;

 private:
  void ShowRecords();

  bool hookedLockScreen_ = false;
};

}  // namespace game
