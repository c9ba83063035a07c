/*
 * Ties each user-interface component type to the name a scene file uses for it, here the class
 * name itself, and in the same call connects the heads-up display's operations to the game.
 */
#include "ui/UiComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/LevelCard.h"
#include "ui/LevelCompleteController.h"
#include "ui/LevelProgress.h"
#include "ui/MenuController.h"
#include "ui/PressHandler.h"
#include "ui/RetryHint.h"
#include "ui/RetryPopup.h"
#include "ui/UIController.h"
#include "ui/UiText.h"
#include "ui/WebPageControl.h"

namespace game {

void registerUiComponents(platform::ComponentRegistry& registry) {
  registry.add<UiText>("UiText");
  registry.add<UIController>("UIController");
  // Registering the type lets scenes create it, while this makes its static operations reachable
  // from the game.
  UIController::answerTheGame();
  registry.add<RetryPopup>("RetryPopup");
  registry.add<RetryHint>("RetryHint");
  registry.add<PressHandler>("PressHandler");
  registry.add<MenuController>("MenuController");
  registry.add<LevelCompleteController>("LevelCompleteController");
  registry.add<WebPageControl>("WebPageControl");
  registry.add<LevelCard>("LevelCard");
  registry.add<LevelProgress>("LevelProgress");
}

}  // namespace game
