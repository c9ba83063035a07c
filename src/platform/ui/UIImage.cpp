/*
 * Works out the colours and the triangles an image is drawn with. A still sprite uses a held pose,
 * built once per skeleton and animation and shared between images through a static map. For an
 * animated one, update() advances the playback and marks the pose as changed, and spriteMesh()
 * turns it into triangles only when asked, so several updates between two calls cost one build.
 * The mutable mesh members remember which sprite and animation they were built for, and a mismatch
 * sends the image back to the held pose.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <atomic>
#include <map>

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

// Multiplies channel by channel, alpha too: a colour of 0.8 under a tint of 0.5 draws as 0.4, and
// a white tint changes nothing.
Color UIImage::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

Color UIImage::drawBottomColor() const {
  return {bottomColor.r * tint_.r, bottomColor.g * tint_.g, bottomColor.b * tint_.b, bottomColor.a * tint_.a};
}

// Keeps playing_ alive only while there is something to play, so turning `animate` off and on
// again starts the animation from its beginning.
void UIImage::update() {
  if (!animate || !sprite || spriteAnimation.empty()) {
    playing_.reset();
    return;
  }
  // A playback belongs to one skeleton and one animation, so a change of either discards it and
  // the block below starts afresh.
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
  // Set even when nothing has asked for the mesh yet; spriteMesh() clears it once it has built the
  // pose.
  poseChanged_ = true;
}

namespace {
// Incremented before it is returned, so the first id is 1 and 0 stays the mark of a mesh never
// built.
std::uint64_t nextMeshId() {
  static std::atomic<std::uint64_t> meshesBuilt{0};
  return ++meshesBuilt;
}
}  // namespace

struct UIImage::HeldPose {
  SkeletonRef skeleton;  // held, so that its address stays its own
  SpriteMesh mesh;
  bool unknownAnimation = false;
};

// The returned reference may be kept: map nodes do not move when others are added, and no entry is
// erased. The key holds a raw address, which is why the entry must also hold the skeleton.
const UIImage::HeldPose& UIImage::heldPose(const SkeletonRef& sprite, const std::string& animation) {
  static std::map<std::pair<const animation::SkeletonData*, std::string>, HeldPose> known;
  auto [at, isNew] = known.try_emplace({sprite.get(), animation});
  HeldPose& held = at->second;
  if (!isNew) return held;
  held.skeleton = sprite;
  animation::AnimationState state(sprite);
  // The failure is stored, not logged, because the entry is shared: each image that shows it can
  // then name itself in its own error. The state keeps its rest pose for the mesh.
  held.unknownAnimation = !animation.empty() && !state.setAnimation(0, animation, false);
  held.mesh.id = nextMeshId();
  animation::appendTriangles(state.pose(), held.mesh.triangles);
  SpriteMesh& mesh = held.mesh;
  if (!mesh.triangles.empty()) {
    // Starts the box at a real vertex; starting from zero would stretch it to the origin for a
    // sprite that lies away from it.
    mesh.min = mesh.max = mesh.triangles.front().position;
    for (const auto& v : mesh.triangles) {
      mesh.min = {std::min(mesh.min.x, v.position.x), std::min(mesh.min.y, v.position.y)};
      mesh.max = {std::max(mesh.max.x, v.position.x), std::max(mesh.max.y, v.position.y)};
    }
  }
  return held;
}

void UIImage::holdPose(const SkeletonRef& sprite, const std::string& animation) {
  // Called only for its side effect of filling the map.
  if (sprite) heldPose(sprite, animation);
}

const UIImage::SpriteMesh* UIImage::spriteMesh() const {
  if (!sprite) return nullptr;
  // Only builds a pose when the mesh already belongs to the current sprite and animation. After a
  // change this is skipped once, so that the block below sets held_, the source of the box, first.
  if (poseChanged_ && playing_ && meshSkeleton_ == sprite && meshAnimation_ == spriteAnimation) {
    poseChanged_ = false;
    // Copied only on going from held to posed; later poses leave min and max alone.
    if (!meshIsPosed_ && held_) {  // poses keep the box of the held pose
      mesh_.min = held_->min;
      mesh_.max = held_->max;
    }
    mesh_.id = nextMeshId();  // a new pose is a new picture
    // clear() keeps the vector's capacity, so later poses of similar size need no new memory.
    mesh_.triangles.clear();
    playing_->apply({}, pose_);
    animation::appendTriangles(pose_, mesh_.triangles);
    meshIsPosed_ = true;
  }
  // Recording the new pair before the lookup also means an unknown animation is logged once per
  // change, not at every call.
  if (meshSkeleton_ != sprite || meshAnimation_ != spriteAnimation) {
    meshSkeleton_ = sprite;
    meshAnimation_ = spriteAnimation;
    const HeldPose& held = heldPose(sprite, spriteAnimation);
    if (held.unknownAnimation)
      engine().log().error(fmt::format("Image on \"{}\": skeleton \"{}\" has no animation \"{}\"; it shows its rest pose",
                                       gameObject().path(), sprite->name, spriteAnimation));
    held_ = &held.mesh;
    meshIsPosed_ = false;  // until an animated sprite's next pose
  }
  const SpriteMesh* shown = meshIsPosed_ ? &mesh_ : held_;
  return shown->triangles.empty() ? nullptr : shown;
}

}  // namespace platform
