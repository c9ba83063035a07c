/*
 * Registers the look of a flat shape as scene fields. The component is plain data with no update
 * of its own, and which fields matter depends on `shape`: `points` serves polygons, `cornerRadius`
 * rounded boxes and `softEdge` circles.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/content/ComponentRegistry.h"

namespace platform {

void SpriteRenderer::declare(ComponentDecl<SpriteRenderer>& d) {
  d.describe("A flat shape drawn at its object. Higher sorting orders are drawn over lower ones.");
  d.field("shape", &SpriteRenderer::shape).oneOf({"box", "roundedBox", "circle", "polygon"}).doc("\"box\", \"roundedBox\", \"circle\" or \"polygon\".");
  d.field("size", &SpriteRenderer::size).doc("Width and height (a circle's diameter is the width).");
  d.field("points", &SpriteRenderer::points).doc("A polygon's corners, in the object's space.");
  d.field("cornerRadius", &SpriteRenderer::cornerRadius).doc("Rounding of a rounded box's corners.");
  d.field("softEdge", &SpriteRenderer::softEdge)
      .doc("A circle's soft rim: the fraction of its radius, from the edge in, over which its fill fades out "
           "(0: a hard edge, 1: fading all the way from the centre). Soft circles take no outline.");
  // A box of size 2 by 1 with pivot [0.5, 0] spans x -1 to 1 and y 0 to 1 about the origin.
  d.field("pivot", &SpriteRenderer::pivot).doc("Which point of the box sits at the object's origin: [0.5, 0] is its bottom middle.");
  d.field("color", &SpriteRenderer::color).doc("Fill colour.");
  // The defaults are alpha 0 here and width 0 below, so a scene wanting an outline sets both.
  d.field("outlineColor", &SpriteRenderer::outlineColor).doc("Outline colour.");
  d.field("outlineWidth", &SpriteRenderer::outlineWidth).doc("Outline width in world units; 0 draws none.");
  d.field("sortingOrder", &SpriteRenderer::sortingOrder).doc("Drawing order: higher is in front.");
  d.field("flipX", &SpriteRenderer::flipX).doc("Mirror left to right.");
  d.field("flipY", &SpriteRenderer::flipY).doc("Mirror top to bottom.");
}

}  // namespace platform
