#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A flat shape drawn at its object: a box, a circle, a rounded box or a polygon, filled with a colour,
// optionally with an outline. Higher sorting orders are drawn over lower ones; objects with the same
// order are drawn in creation order.
class SpriteRenderer : public Component {
 public:
  std::string shape = "box";  // "box", "circle", "roundedBox", "polygon"
  Vec3 size{1, 1, 0};         // box and rounded box: width and height; circle: diameter in x
  std::vector<Vec3> points;   // polygon: corners in the object's space
  float cornerRadius = 0.1f;
  float softEdge = 0;         // circle: the outer part of its radius over which the fill fades out
  Vec3 pivot{0.5f, 0.5f, 0};  // the point of the box at the object's origin: (0.5, 0) is its bottom middle
  Color color{1, 1, 1, 1};
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  static void declare(ComponentDecl<SpriteRenderer>& d);
};

}  // namespace platform
