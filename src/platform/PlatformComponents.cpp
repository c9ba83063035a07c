/*
 * Binds the names that scene files use to the engine's component classes, with one registry.add
 * call for each class: the type as template argument, the name as a string. Because the two are
 * given separately, renaming a class in C++ leaves its scene name alone, while changing a string
 * breaks the tie for scenes that still use the old one. A new component needs both its header
 * included here and a line in the function.
 */
#include "platform/PlatformComponents.h"

#include "platform/StateAnimator.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/StateFade.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/HitFlash.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkyGradient.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/physics/Colliders.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMotion.h"
#include "platform/ui/UIPop.h"
#include "platform/ui/UISlideIn.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UIText.h"

namespace platform {

void registerPlatformComponents(ComponentRegistry& registry) {
  registry.add<StateAnimator>("StateAnimator");
  // The name leaves out the namespace, so a scene says "Collider2D", not "physics::Collider2D".
  registry.add<physics::Collider2D>("Collider2D");
  registry.add<physics::BoxCollider2D>("BoxCollider2D");
  registry.add<physics::CircleCollider2D>("CircleCollider2D");
  registry.add<physics::Body2D>("Body2D");
  registry.add<VirtualCamera>("VirtualCamera");
  registry.add<FramingFollower>("FramingFollower");
  registry.add<CameraNoise>("CameraNoise");
  registry.add<SpriteRenderer>("SpriteRenderer");
  registry.add<ParticleEmitter>("ParticleEmitter");
  registry.add<SkeletonAnimation>("SkeletonAnimation");
  registry.add<HitFlash>("HitFlash");
  registry.add<SkyGradient>("SkyGradient");
  registry.add<AudioSource>("AudioSource");
  registry.add<Canvas>("Canvas");
  registry.add<RectTransform>("RectTransform");
  registry.add<SafeArea>("SafeArea");
  registry.add<UIImage>("UIImage");
  registry.add<UIText>("UIText");
  registry.add<UIPop>("UIPop");
  registry.add<UIDrift>("UIDrift");
  registry.add<UIBob>("UIBob");
  registry.add<UISlideIn>("UISlideIn");
  registry.add<UIButton>("UIButton");
  registry.add<UISlider>("UISlider");
  registry.add<FocusGroup>("FocusGroup");
  registry.add<HorizontalLayout>("HorizontalLayout");
  registry.add<StateFade>("StateFade");
}

}  // namespace platform
