/*
 * Keeps three tiles around the camera by passing the outermost one to the other side, so a layer
 * of fixed size seems endless. The middle tile is the anchor: shifting changes which tile holds
 * that role, drifting moves it, and in both cases Shift lays the other two out from it. Each frame
 * first measures and shifts, then drifts. SetCorrectPieces builds the same arrangement from a
 * template and ends in the same Shift.
 */
#include "scenery/BGLayerController.h"

#include "game/LevelManager.h"
#include "game/Player.h"
#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"
#include "scenery/BGLayerPiece.h"

namespace game {

void BGLayerController::declare(platform::ComponentDecl<BGLayerController>& d) {
  d.describe(
      "A background layer that never runs out: three tiles (`leftPiece`, `middlePiece`, `rightPiece`, children of "
      "`pieceContainer`, `layerSize` apart) kept around the level's camera. When the camera is more than "
      "`shiftRightDistance` right of the middle tile the left tile moves to the right end; more than "
      "`shiftRightDistance` x `shiftLeftMult` left of it, the right tile moves to the left end; one tile per "
      "direction per frame. `moveOverTime` makes the layer drift. Put a Parallax on the same object. "
      "`SetCorrectPieces` builds the three tiles from `BGLayerPiecePrefab` (a set-up operation; at run time the "
      "tiles come from the file).");
  d.field("orderInLayer", &BGLayerController::orderInLayer).doc("Set-up: sorting order given to sprite tiles.");
  d.field("flipY", &BGLayerController::flipY).doc("Set-up: mirror the tiles vertically.");
  d.field("flipX", &BGLayerController::flipX).doc("Set-up: mirror the tiles horizontally.");
  d.field("pieceContainer", &BGLayerController::pieceContainer)
      .doc("Parent of the three tiles; their positions are local to it.");
  d.field("parallax", &BGLayerController::parallax).doc("Taken from the same object at the first frame.");
  d.field("yOffset", &BGLayerController::yOffset).doc("Set-up: added to the middle tile's local y.");
  d.field("BGLayerPiecePrefab", &BGLayerController::BGLayerPiecePrefab)
      .doc("Set-up: template of one tile (with a BGLayerPiece).");
  d.field("cam", &BGLayerController::cam)
      .doc("The object whose x drives the shifting; replaced at the first frame by the level's follow camera.");
  d.field("layerSize", &BGLayerController::layerSize)
      .doc("Width of one tile: the x distance between neighbouring tiles, in the local units of `pieceContainer`.");
  d.field("moveOverTimeX", &BGLayerController::moveOverTimeX)
      .doc("Drift speed along x, world units per second (negative drifts left).");
  d.field("moveOverTime", &BGLayerController::moveOverTime)
      .doc("The layer drifts; the drift stops when the you-won screen freezes the scenery and stays stopped until a new game "
           "starts.");
  d.field("dontShift", &BGLayerController::dontShift).doc("Switches off both shifting and drifting.");
  d.field("leftPiece", &BGLayerController::leftPiece).doc("The tile left of the middle one.");
  d.field("middlePiece", &BGLayerController::middlePiece)
      .doc("The middle tile; the others are placed beside it. Without it the layer does nothing.");
  d.field("rightPiece", &BGLayerController::rightPiece).doc("The tile right of the middle one.");
  d.field("isBG", &BGLayerController::isBG).doc("Set-up: true makes sprite tiles, false particle tiles.");
  d.field("currentLayerParticleColor", &BGLayerController::currentLayerParticleColor)
      .doc("Set-up: start colour of particle tiles (the default is see-through).");
  d.state("distanceFromMiddle", &BGLayerController::distanceFromMiddle);
  d.field("shiftRightDistance", &BGLayerController::shiftRightDistance)
      .doc("The camera must be more than this far right of the middle tile for a right shift.");
  d.field("shiftLeftMult", &BGLayerController::shiftLeftMult)
      .doc("A left shift needs the camera more than shiftRightDistance x this left of the middle tile.");
  d.state("temp", &BGLayerController::temp);
  d.action("SetCorrectPieces", &BGLayerController::SetCorrectPieces);
}

void BGLayerController::takeLevelCamera() {
  LevelManager* level = LevelManager::getInstance();
  // Without a level or its camera controller, cam keeps what it held.
  if (level && level->camController) cam = level->camController->gameObject().handle();
}

void BGLayerController::start() {
  parallax = gameObject().getComponentHandle<Parallax>();
  // Clearing first means a camera named in the scene file is not used at run time. If the level
  // offers none, cam stays empty and update does nothing.
  cam.reset();
  takeLevelCamera();
  if (parallax) parallax->SetStartingPoint();
}

void BGLayerController::update() {
  // CheckHorizontal and CheckMove use both handles without testing them, so this guard has to come
  // first.
  if (!middlePiece || !cam || dontShift) return;
  CheckHorizontal();
  CheckMove();
}

void BGLayerController::CheckHorizontal() {
  // Measured in world space, since the camera and the tiles need not share a parent. With
  // shiftRightDistance 50 and shiftLeftMult 2, the right shift starts beyond 50 and the left one
  // beyond -100. If tiles are 40 world units wide, a camera 60 to the right is only 20 from the
  // new middle tile after one shift.
  const float d = cam->position().x - middlePiece->position().x;
  distanceFromMiddle = d;
  if (d > shiftRightDistance) ShiftRight();
  // The same measurement decides both: a camera far away is caught up one tile per frame.
  if (d < -(shiftRightDistance * static_cast<float>(shiftLeftMult))) ShiftLeft();
}

void BGLayerController::ShiftRight() {
  // The handles turn from A, B, C to B, C, A, and temp holds A while its place is overwritten. C
  // becomes the middle without moving; only A jumps, to the right of C, so the tiles near the
  // camera show no break.
  temp = leftPiece;
  leftPiece = middlePiece;
  middlePiece = rightPiece;
  rightPiece = temp;
  Shift();
}

void BGLayerController::ShiftLeft() {
  // The mirror image: A, B, C becomes C, A, B, and C is the tile that jumps.
  temp = rightPiece;
  rightPiece = middlePiece;
  middlePiece = leftPiece;
  leftPiece = temp;
  Shift();
}

void BGLayerController::Shift() {
  if (!middlePiece) return;
  // The neighbours take the middle tile's y and z as well, so a height given to a side tile alone
  // is lost here. With the middle at x 100 and layerSize 40 they land at 60 and 140.
  const platform::Vec3 m = middlePiece->localPosition();
  if (leftPiece) leftPiece->setLocalPosition({m.x - layerSize, m.y, m.z});
  if (rightPiece) rightPiece->setLocalPosition({m.x + layerSize, m.y, m.z});
}

void BGLayerController::CheckMove() {
  if (!moveOverTime || Player::freezeThings) return;
  const platform::Vec3 p = middlePiece->position();
  // Only the middle tile is advanced, in world units. Placing the others from it afterwards,
  // instead of moving all three, keeps rounding from slowly opening gaps between them.
  middlePiece->setPosition({p.x + engine().clock().deltaTime() * moveOverTimeX, p.y, p.z});
  Shift();
}

void BGLayerController::SetCorrectPieces() {
  if (!cam) takeLevelCamera();
  platform::GameObject* container = pieceContainer.get();
  if (!parallax) parallax = gameObject().getComponentHandle<Parallax>();
  platform::GameObject* middle = engine().spawn(BGLayerPiecePrefab, container);
  // If the template yields no middle tile, the method leaves before any of the piece handles
  // change.
  if (!middle) return;
  middlePiece = middle->handle();
  // The camera gives a world position, while yOffset is added afterwards in the container's local
  // units. Swapping the two steps would lose the offset.
  if (cam) middle->setPosition(cam->position());
  middle->setLocalPosition(middle->localPosition() + platform::Vec3{0, yOffset, 0});
  platform::GameObject* left = engine().spawn(BGLayerPiecePrefab, container);
  platform::GameObject* right = engine().spawn(BGLayerPiecePrefab, container);
  leftPiece = left ? left->handle() : platform::Handle<platform::GameObject>();
  rightPiece = right ? right->handle() : platform::Handle<platform::GameObject>();
  if (isBG) SetSprites();
  else SetParticles();
  if (parallax) parallax->SetStartingPoint();
  // Comes last because it needs all three handles and the middle tile's final position; until now
  // the side tiles have not been placed beside it.
  Shift();
}

std::vector<BGLayerPiece*> BGLayerController::pieces() const {
  std::vector<BGLayerPiece*> out;
  for (const platform::Handle<platform::GameObject>* piece : {&middlePiece, &leftPiece, &rightPiece})
    if (*piece)
      if (BGLayerPiece* p = (*piece)->getComponent<BGLayerPiece>()) out.push_back(p);
  return out;
}

void BGLayerController::SetSprites() {
  for (BGLayerPiece* p : pieces()) p->SetData(orderInLayer, flipY, flipX);
}

void BGLayerController::SetParticles() {
  for (BGLayerPiece* p : pieces()) p->SetParticleColor(currentLayerParticleColor);
}

}  // namespace game
