/*
 * Registers the sky's two colours as scene fields; the component has no update or state of its own
 * beyond these two values.
 */
#include "platform/render/SkyGradient.h"

#include "platform/content/ComponentRegistry.h"

namespace platform {

void SkyGradient::declare(ComponentDecl<SkyGradient>& d) {
  d.describe("The sky: a vertical blend from `top` to `bottom` across the whole view, drawn behind everything else.");
  d.field("top", &SkyGradient::top).doc("Colour at the top edge of the view.");
  d.field("bottom", &SkyGradient::bottom).doc("Colour at the bottom edge of the view.");
}

}  // namespace platform
