/*
 * Registers the text component's fields and its SetText action by name, through pointers to
 * members, so no UIText object is needed to do it.
 */
#include "platform/ui/UIText.h"

#include "platform/content/ComponentRegistry.h"

namespace platform {

void UIText::declare(ComponentDecl<UIText>& d) {
  d.describe(
      "Text drawn in the object's rectangle, aligned within it; \"\\n\" starts a new line. Code may change the "
      "text while the game runs (scores, totals). It takes no pointer hits unless `raycastTarget` is true.");
  // The private text_ is registered directly, which declare may do as a member of the class.
  d.field("text", &UIText::text_).doc("The text shown.");
  // zoom, which scales this size when drawn, is not registered here, so it stays 1 until code sets
  // it.
  d.field("fontSize", &UIText::fontSize).doc("Height of a line, in canvas units.");
  d.field("color", &UIText::color).doc("Colour of the text.");
  d.field("bold", &UIText::bold).doc("Whether the text is bold (in the plain face).");
  d.field("face", &UIText::face)
      .doc("\"plain\" for small text, or \"display\": the game's rounded display face, for titles, buttons and counters.");
  d.field("horizontalAlignment", &UIText::horizontalAlignment).doc("Where each line sits across the rectangle.");
  d.field("verticalAlignment", &UIText::verticalAlignment).doc("Where the block of lines sits up and down the rectangle.");
  d.field("raycastTarget", &UIText::raycastTarget).doc("Whether the text takes pointer hits (and blocks what is under it).");
  d.action("SetText", &UIText::setText);
}

}  // namespace platform
