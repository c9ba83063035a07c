#pragma once
#include "platform/Component.h"
#include "platform/content/LoadContext.h"
#include "platform/ui/UIText.h"

namespace game {

class LevelCompleteController;

// The level menu window: one window for three menus — pause, game over and level complete — chosen from
// the level's flags each time the window is shown. Its main button resumes, restarts, goes on to the
// next level or goes home by the same flags; the window also has home, settings, replay and learn-more.
class MenuController : public platform::Component {
 public:
  platform::Handle<platform::GameObject> gameOverContainer;
  platform::Handle<platform::GameObject> levelCompleteContainer;
  platform::Handle<platform::GameObject> pauseContainer;
  platform::TemplateRef settingsPrefab;
  platform::Handle<platform::GameObject> settingsBtn;
  platform::Handle<platform::GameObject> homeBtn;
  platform::Handle<platform::GameObject> replayBtn;
  platform::Handle<platform::GameObject> mainBtn;
  platform::Handle<platform::UIText> mainBtnTxt;
  platform::Handle<platform::UIText> coinText;
  platform::Handle<platform::UIText> lvlText;
  platform::Handle<platform::UIText> totalCoinTxt;
  platform::Handle<LevelCompleteController> levelCompleteController;

  static void declare(platform::ComponentDecl<MenuController>& d);

  void SetText();
  void DefaultContainers();
  void DefaultBtns();
  void SetGameOver();
  void SetLevelComplete();
  void SetPause();
  void ClickMainButton();
  void ClickHomeButton();
  static void GoHome();
  static void LoadMainMenu();
  void ClickSettings() { ShowSettings(); }
  void ShowSettings();
  void ClickReplay();
  void ClickLearnMore();
  void Close();

 protected:
  void onEnable() override;

 private:
  void setLabel(const std::string& text);
  bool mainButtonClicked = false;
};

}  // namespace game
