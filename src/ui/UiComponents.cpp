#include "ui/UiComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/UIController.h"
#include "ui/UiText.h"

namespace game {

void registerUiComponents(platform::ComponentRegistry& registry) {
  registry.add<UiText>("UiText");
  registry.add<UIController>("UIController");
}

}  // namespace game
