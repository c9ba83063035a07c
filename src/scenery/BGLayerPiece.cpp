/*
 * Applies a layer's look to one tile, touching its sprite or its emitter only if the tile has one.
 */
#include "scenery/BGLayerPiece.h"

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void BGLayerPiece::declare(platform::ComponentDecl<BGLayerPiece>& d) {
  d.describe(
      "One tile of a background layer (see BGLayerController): its sprite, or its particle emitter for a layer of "
      "leaves, snow or fireflies.");
  d.field("sr", &BGLayerPiece::sr).doc("The tile's sprite (sprite pieces).");
  d.field("pS", &BGLayerPiece::pS).doc("The tile's particle emitter (particle pieces).");
  d.state("yScale", &BGLayerPiece::yScale);
  d.state("xScale", &BGLayerPiece::xScale);
}

// Mirroring is a scale of -1 on the axis: `flipX` alone gives (-1, 1, 1). The scale is set even on
// a tile without a sprite.
void BGLayerPiece::SetData(std::int32_t orderInLayer, bool flipY, bool flipX) {
  if (sr) sr->sortingOrder = orderInLayer;
  yScale = flipY ? -1.0f : 1.0f;
  xScale = flipX ? -1.0f : 1.0f;
  gameObject().setLocalScale({xScale, yScale, 1});
}

void BGLayerPiece::SetParticleColor(platform::Color color) {
  if (pS) pS->startColor = color;
}

}  // namespace game
