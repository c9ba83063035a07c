#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/animation/AnimationState.h"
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
  bool verticalGradient = false;  // the fill blends from `color` at the top to `bottomColor` at the bottom
  Color bottomColor{1, 1, 1, 1};
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  float hole = 0;  // a box's round hole in its middle: 0 none, 1 reaching its corners (nothing drawn)
  SkeletonRef sprite;
  std::string spriteAnimation;
  bool animate = false;  // play spriteAnimation over and over instead of holding its first pose
  bool raycastTarget = true;

  static void declare(ComponentDecl<UIImage>& d);

  // A second colour multiplied in, owned by code (a button's pressed and disabled looks), so the
  // image's own colour stays as the scene file gave it.
  void setTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  // What the shape is filled with, or what multiplies the sprite's colours.
  Color drawColor() const;
  Color drawBottomColor() const;

  // A sprite's triangles in the skeleton's own units (y up) and the box around them.
  struct SpriteMesh {
    std::vector<animation::Vertex> triangles;
    Vec2 min, max;
    std::uint64_t id = 0;  // a number of its own for every build of any image's mesh, from 1
  };
  // Null without a sprite or when nothing of it is visible. Built once per sprite and animation, and
  // again for each new pose of an animated one, whose box stays that of its first pose so that it does
  // not change size as it moves.
  const SpriteMesh* spriteMesh() const;
  // Works out a sprite's held pose (the rest pose, or the first of `animation`) ahead of its first
  // showing, as for a badge the tally will change to: an image showing it then builds nothing. Held
  // poses are shared by every image that shows them, for as long as the game runs.
  static void holdPose(const SkeletonRef& sprite, const std::string& animation = {});

 protected:
  void update() override;

 private:
  Color tint_{1, 1, 1, 1};
  struct HeldPose;
  static const HeldPose& heldPose(const SkeletonRef& sprite, const std::string& animation);

  mutable const SpriteMesh* held_ = nullptr;  // the held pose of the sprite and animation shown
  mutable SpriteMesh mesh_;                   // an animated sprite's pose of the moment
  mutable bool meshIsPosed_ = false;          // `mesh_`, not `held_`, is what shows
  mutable SkeletonRef meshSkeleton_;  // held, so a new skeleton never passes for the old one
  mutable std::string meshAnimation_;
  std::unique_ptr<animation::AnimationState> playing_;  // of an animated sprite
  SkeletonRef playingSkeleton_;
  std::string playingAnimation_;
  mutable bool poseChanged_ = false;
  mutable animation::Pose pose_;  // the animated sprite's, kept for its memory
};

}  // namespace platform
