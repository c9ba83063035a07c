#include "platform/ui/UIImage.h"

#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonData.h"
#include "platform/content/ComponentRegistry.h"

namespace platform {

void UIImage::declare(ComponentDecl<UIImage>& d) {
  d.describe(
      "A filled shape over the object's rectangle (a panel, a bar, a round button), or a `sprite`: a skeleton from "
      "content/skeletons drawn in its rest pose, or in the first pose of `spriteAnimation`, fitted into the "
      "rectangle keeping its proportions (icons, badges, volume steps). It takes pointer hits and blocks what "
      "is under it unless `raycastTarget` is false.");
  d.field("shape", &UIImage::shape).doc("The shape filled when there is no sprite; a circle fills the rectangle as an ellipse.");
  d.field("cornerRadius", &UIImage::cornerRadius).doc("Rounding of a rounded box's corners, in canvas units.");
  d.field("color", &UIImage::color).doc("Fill colour of the shape; for a sprite, multiplies the colours of its parts.");
  d.field("verticalGradient", &UIImage::verticalGradient)
      .doc("Blend the shape's fill from `color` at its top to `bottomColor` at its bottom (a sky).");
  d.field("bottomColor", &UIImage::bottomColor).doc("The fill's colour at the bottom, with `verticalGradient`.");
  d.field("outlineColor", &UIImage::outlineColor).doc("Colour of the shape's outline.");
  d.field("outlineWidth", &UIImage::outlineWidth).doc("Width of the outline inside the shape's edge, in canvas units; 0 draws none.");
  d.field("hole", &UIImage::hole)
      .doc("A round hole in the middle of a box, its radius a fraction of the way to the corners: 0 none, 1 the "
           "whole box (an iris). The outline edges the hole instead of the box. Pointer hits ignore it.");
  d.field("sprite", &UIImage::sprite).doc("A skeleton drawn instead of the shape.");
  d.field("spriteAnimation", &UIImage::spriteAnimation)
      .doc("An animation of the sprite whose first pose is drawn; empty: the rest pose.");
  d.field("animate", &UIImage::animate)
      .doc("Play the sprite's `spriteAnimation` over and over, on game time, instead of holding its first pose.");
  d.field("raycastTarget", &UIImage::raycastTarget).doc("Whether the image takes pointer hits (and blocks what is under it).");
}

Color UIImage::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

Color UIImage::drawBottomColor() const {
  return {bottomColor.r * tint_.r, bottomColor.g * tint_.g, bottomColor.b * tint_.b, bottomColor.a * tint_.a};
}

void UIImage::update() {
  if (!animate || !sprite || spriteAnimation.empty()) {
    playing_.reset();
    return;
  }
  if (playing_ && (playingSkeleton_ != sprite || playingAnimation_ != spriteAnimation)) playing_.reset();
  if (!playing_) {
    playingSkeleton_ = sprite;
    playingAnimation_ = spriteAnimation;
    playing_ = std::make_unique<animation::AnimationState>(sprite);
    if (!playing_->setAnimation(0, spriteAnimation, true)) {
      playing_.reset();  // spriteMesh() reports the unknown name
      return;
    }
  }
  playing_->update(engine().clock().deltaTime());
  poseChanged_ = true;
}

namespace {
std::uint64_t nextMeshId() {
  static std::atomic<std::uint64_t> meshesBuilt{0};
  return ++meshesBuilt;
}
}  // namespace

const UIImage::SpriteMesh* UIImage::spriteMesh() const {
  if (!sprite) return nullptr;
  if (poseChanged_ && playing_ && meshSkeleton_ == sprite && meshAnimation_ == spriteAnimation) {
    poseChanged_ = false;
    mesh_.id = nextMeshId();  // a new pose is a new picture
    mesh_.triangles.clear();
    playing_->apply({}, pose_);
    animation::appendTriangles(pose_, mesh_.triangles);
  }
  if (meshSkeleton_ != sprite || meshAnimation_ != spriteAnimation) {
    meshSkeleton_ = sprite;
    meshAnimation_ = spriteAnimation;
    animation::AnimationState state(sprite);
    if (!spriteAnimation.empty() && !state.setAnimation(0, spriteAnimation, false))
      engine().log().error(fmt::format("Image on \"{}\": skeleton \"{}\" has no animation \"{}\"; it shows its rest pose",
                                       gameObject().path(), sprite->name, spriteAnimation));
    mesh_.id = nextMeshId();
    mesh_.triangles.clear();
    animation::appendTriangles(state.pose(), mesh_.triangles);
    if (!mesh_.triangles.empty()) {
      mesh_.min = mesh_.max = mesh_.triangles.front().position;
      for (const auto& v : mesh_.triangles) {
        mesh_.min = {std::min(mesh_.min.x, v.position.x), std::min(mesh_.min.y, v.position.y)};
        mesh_.max = {std::max(mesh_.max.x, v.position.x), std::max(mesh_.max.y, v.position.y)};
      }
    }
  }
  return mesh_.triangles.empty() ? nullptr : &mesh_;
}

}  // namespace platform
