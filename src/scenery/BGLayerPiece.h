#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

// One tile of a background layer: a sprite (hills, clouds, trees) or a particle emitter (leaves,
// snow, fireflies). The layer's set-up gives it its sorting order and mirroring, or its colour.
class BGLayerPiece : public platform::Component {
 public:
  platform::Handle<platform::SpriteRenderer> sr;
  platform::Handle<platform::ParticleEmitter> pS;
  float yScale = 1;
  float xScale = 1;

  static void declare(platform::ComponentDecl<BGLayerPiece>& d);

  // Sorting order of the sprite, and the mirroring as the piece's local scale (replacing any scale it had).
  void SetData(std::int32_t orderInLayer, bool flipY, bool flipX);
  void SetParticleColor(platform::Color color);
};

}  // namespace game
