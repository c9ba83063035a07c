/*
 * Connects the settings buttons to the stored assist speed and ghost switch and redraws the
 * entries from them. SetAssist and ToggleGhost first write the setting and then call Show, which
 * onEnable also calls when the window opens. The component keeps no copy of either value, so the
 * window follows changes made elsewhere the next time it is shown.
 */
#include "progress/AssistSettings.h"

#include "game/AssistSpeed.h"
#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"
#include "progress/GhostSetting.h"

namespace game {

void AssistSettings::declare(platform::ComponentDecl<AssistSettings>& d) {
  d.describe(
      "The settings window's assist speed and ghost switch. Bind the three speed buttons to `SetAssist` with 100, 85 and "
      "70 and the ghost button to `ToggleGhost`; the chosen speed's button shows `chosenColor`, the others `otherColor`.");
  d.field("speed100", &AssistSettings::speed100).doc("The image of the 100 % button.");
  d.field("speed85", &AssistSettings::speed85).doc("The image of the 85 % button.");
  d.field("speed70", &AssistSettings::speed70).doc("The image of the 70 % button.");
  d.field("ghostLabel", &AssistSettings::ghostLabel).doc("Reads \"Ghost: On\" or \"Ghost: Off\".");
  d.field("chosenColor", &AssistSettings::chosenColor).doc("Colour of the chosen speed's button.");
  d.field("otherColor", &AssistSettings::otherColor).doc("Colour of the other speed buttons.");
  d.action("SetAssist", &AssistSettings::SetAssist);
  d.action("ToggleGhost", &AssistSettings::ToggleGhost);
}

void AssistSettings::SetAssist(int percent) {
  AssistSpeed::Set(percent);
  Show();
}

void AssistSettings::ToggleGhost() {
  auto& prefs = engine().prefs();
  // Flips what GhostSetting reports now, so with nothing stored, which reads as on, the first
  // press stores off.
  GhostSetting::set(prefs, !GhostSetting::enabled(prefs));
  Show();
}

void AssistSettings::Show() {
  // Pairs each image with its percent; the numbers must match those the buttons pass to SetAssist.
  // A speed that is none of the three leaves every button in otherColor.
  const std::pair<platform::Handle<platform::UIImage>*, int> buttons[] = {{&speed100, 100}, {&speed85, 85}, {&speed70, 70}};
  for (const auto& [button, percent] : buttons)
    if (*button) (*button)->color = AssistSpeed::percent() == percent ? chosenColor : otherColor;
  if (ghostLabel) ghostLabel->setText(GhostSetting::enabled(engine().prefs()) ? "Ghost: On" : "Ghost: Off");
}

}  // namespace game
