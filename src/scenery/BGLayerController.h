#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/content/LoadContext.h"
#include "scenery/Parallax.h"

namespace game {

class BGLayerPiece;

// Keeps a background layer endless: three tiles side by side around the camera. When the camera gets
// more than `shiftRightDistance` right of the middle tile, the left tile moves to the right end (and
// more than shiftRightDistance x shiftLeftMult left of it, the right tile to the left end), at most one
// tile per direction each frame. The layer can also drift on its own. The layer object carries a
// Parallax too, which this component starts at its first frame.
class BGLayerController : public platform::Component {
 public:
  std::int32_t orderInLayer = 0;
  bool flipY = false;
  bool flipX = false;
  platform::Handle<platform::GameObject> pieceContainer;
  platform::Handle<Parallax> parallax;
  float yOffset = 0.5f;
  platform::TemplateRef BGLayerPiecePrefab;
  platform::Handle<platform::GameObject> cam;
  float layerSize = 0;
  float moveOverTimeX = 0;
  bool moveOverTime = false;
  bool dontShift = false;
  platform::Handle<platform::GameObject> leftPiece;
  platform::Handle<platform::GameObject> middlePiece;
  platform::Handle<platform::GameObject> rightPiece;
  bool isBG = true;
  platform::Color currentLayerParticleColor{0, 0, 0, 0};
  float distanceFromMiddle = 0;
  float shiftRightDistance = 50;
  std::int32_t shiftLeftMult = 2;
  platform::Handle<platform::GameObject> temp;

  static void declare(platform::ComponentDecl<BGLayerController>& d);

  // Set-up for building a layer: three copies of BGLayerPiecePrefab under pieceContainer, the middle
  // one at the camera, given their sprite data or particle colour.
  void SetCorrectPieces();
  void SetSprites();
  void SetParticles();
  // Places the left and right tiles beside the middle one.
  void Shift();
  void ShiftRight();
  void ShiftLeft();
  void CheckHorizontal();
  void CheckMove();

 protected:
  void start() override;
  void update() override;

 private:
  void takeLevelCamera();
  // The BGLayerPiece of the middle, left and right tile, in this order.
  std::vector<BGLayerPiece*> pieces() const;
};

}  // namespace game
