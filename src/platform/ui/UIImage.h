#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/animation/Pose.h"
#include "platform/content/Assets.h"
#include "platform/ui/UIFieldTypes.h"

namespace platform {

// A filled shape over its rectangle, or a sprite: a skeleton drawn in its rest pose (or the first
// pose of an animation) and fitted into the rectangle keeping its proportions, as icons are drawn.
class UIImage : public Component {
 public:
  UIShape shape = UIShape::Box;
  float cornerRadius = 12;
  Color color{1, 1, 1, 1};
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  float hole = 0;  // a box's round hole in its middle: 0 none, 1 reaching its corners (nothing drawn)
  SkeletonRef sprite;
  std::string spriteAnimation;
  bool raycastTarget = true;

  static void declare(ComponentDecl<UIImage>& d);

  // A second colour multiplied in, owned by code (a button's pressed and disabled looks), so the
  // image's own colour stays as the scene file gave it.
  void setTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  // What the shape is filled with, or what multiplies the sprite's colours.
  Color drawColor() const;

  // A sprite's triangles in the skeleton's own units (y up) and the box around them.
  struct SpriteMesh {
    std::vector<animation::Vertex> triangles;
    Vec2 min, max;
  };
  // Null without a sprite or when nothing of it is visible. Built once per sprite and animation.
  const SpriteMesh* spriteMesh() const;

 private:
  Color tint_{1, 1, 1, 1};
  mutable SpriteMesh mesh_;
  mutable SkeletonRef meshSkeleton_;  // held, so a new skeleton never passes for the old one
  mutable std::string meshAnimation_;
};

}  // namespace platform
