/*
 * Places an object from two remembered points, its own start and the camera's, and a depth share
 * worked out at its first frame. Each physics step computes x and y afresh from these, so rounding
 * errors do not pile up, but other changes to the object's x or y are overwritten.
 * SetStartingPoint() has to run before the object moves.
 */
#include "scenery/Parallax.h"

#include "game/LevelManager.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void Parallax::declare(platform::ComponentDecl<Parallax>& d) {
  d.describe(
      "Moves its object by a share of the main camera's movement since the start point: the share is -z / `maxZ` "
      "(z = -10 keeps its place on screen, z = -5 moves at half the camera's speed, z = 0 stays in the world, a "
      "positive z moves against the camera). A BGLayerController on the same object sets the start point at its "
      "first frame; without one the object does not move.");
  d.field("length", &Parallax::length).doc("Kept for level files; nothing reads it.");
  d.state("startposX", &Parallax::startposX);
  d.state("startposY", &Parallax::startposY);
  d.state("startingCamX", &Parallax::startingCamX);
  d.state("startingCamY", &Parallax::startingCamY);
  d.field("cam", &Parallax::cam).doc("The camera object to follow; null: the level manager's `mainCam`, taken at the start point.");
  d.state("parallaxEffectX", &Parallax::parallaxEffectX);
  d.state("parallaxEffectY", &Parallax::parallaxEffectY);
  d.state("yDist", &Parallax::yDist);
  d.state("xDist", &Parallax::xDist);
  d.field("maxZ", &Parallax::maxZ).doc("Depth scale: an object at z = -maxZ follows the camera fully.");
  d.field("parallaxYMult", &Parallax::parallaxYMult).doc("Vertical share relative to the horizontal one (0: horizontal only).");
  d.action("SetStartingPoint", &Parallax::SetStartingPoint);
}

void Parallax::start() {
  // z is read once, so a later change of depth does not alter the share. A `maxZ` of 0 gives a
  // share of 0 instead of a division by zero.
  parallaxEffectX = maxZ != 0 ? -gameObject().position().z / maxZ : 0;
  parallaxEffectY = parallaxEffectX * parallaxYMult;
}

void Parallax::SetStartingPoint() {
  if (!cam)
    if (LevelManager* level = LevelManager::getInstance()) cam = level->mainCam;
  const platform::Vec3 self = gameObject().position();
  startposX = self.x;
  startposY = self.y;
  started_ = true;
  if (cam) {
    const platform::Vec3 c = cam->position();
    startingCamX = c.x;
    startingCamY = c.y;
  }
}

void Parallax::fixedUpdate() {
  if (!started_ || !cam) return;
  const platform::Vec3 c = cam->position();
  xDist = startingCamX - c.x;
  yDist = startingCamY - c.y;
  // The distances are start minus now, hence the minus signs. With a share of 0.5, a camera going
  // from x = 100 to 110 gives `xDist` = -10 and puts the object 5 right of its start.
  gameObject().setPosition({startposX - xDist * parallaxEffectX, startposY - yDist * parallaxEffectY, gameObject().position().z});
}

}  // namespace game
