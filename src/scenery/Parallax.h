#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace game {

// Moves a background layer by a share of the camera's movement, the share following from the layer's
// depth: at z = -maxZ the layer keeps its place on screen, at z = 0 it stays in the world like the
// ground, in between it crosses the screen more slowly than the world. The layer's tiler starts it.
class Parallax : public platform::Component {
 public:
  float length = 0;  // kept for level files; nothing reads it
  float startposX = 0;
  float startposY = 0;
  float startingCamX = 0;
  float startingCamY = 0;
  platform::Handle<platform::GameObject> cam;
  float parallaxEffectX = 0;
  float parallaxEffectY = 0;
  float yDist = 0;
  float xDist = 0;
  float maxZ = 10;
  float parallaxYMult = 1;

  static void declare(platform::ComponentDecl<Parallax>& d);

  // Takes the layer's and the camera's positions of this moment as the start point of the motion.
  void SetStartingPoint();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  bool started_ = false;  // a camera named in the file alone does not start the motion
};

}  // namespace game
