/*
 * Writes one string to two text handles so that the pair reads as a single label, and builds the
 * coin count string.
 */
#include "ui/UiText.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

void UiText::declare(platform::ComponentDecl<UiText>& d) {
  d.describe("A label shown on two texts at once, a white one and a black one behind it.");
  d.field("white", &UiText::white).required().doc("The white text.");
  d.field("black", &UiText::black).required().doc("The black text behind it.");
  d.action("Set", &UiText::Set);
}

std::string coinCountText(int coins) { return "\u00d7 " + std::to_string(coins); }

void UiText::Set(const std::string& text) {
  // Each handle is checked on its own, so a missing one still leaves the other updated.
  if (white) white->setText(text);
  if (black) black->setText(text);
}

}  // namespace game
