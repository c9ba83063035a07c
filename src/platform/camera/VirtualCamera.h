#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class FramingFollower;
class CameraNoise;

// The follow camera. Every late tick it frames its follow target with the framing follower on its
// object, adds the noise channel's shake, and places the main camera object there. The view is
// `orthographicSize` world units from its centre to its top edge and as wide as the screen's shape
// makes it (see Screen), so a wider screen shows more of the world ahead and behind.
class VirtualCamera : public Component {
 public:
  Handle<GameObject> follow;
  Handle<GameObject> mainCamera;
  float orthographicSize = 5;

  static void declare(ComponentDecl<VirtualCamera>& d);

  void setFollow(GameObject* target) { follow = target ? target->handle() : Handle<GameObject>(); }
  // Where the camera looks before shake, and with it.
  Vec3 framedPosition() const { return framed_; }
  Vec3 position() const;
  // Whether the camera's height moves with the target's, step for step, rather than on its own.
  bool heightFollowsTarget() const { return heightFollowsTarget_; }
  float viewWidth() const;
  float viewHeight() const { return orthographicSize * 2; }

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  // The framing follower and noise channel of its object, looked up again only when the object gained
  // components (it never loses one), so that a frame costs the same however many components it carries.
  void findSiblings();

  Vec3 framed_;
  Vec3 shake_;
  bool placed_ = false;
  bool heightFollowsTarget_ = true;
  FramingFollower* framing_ = nullptr;
  CameraNoise* noise_ = nullptr;
  std::size_t componentsSeen_ = 0;
};

// Keeps the follow target at a chosen place of the view, catching up with damping: a damping of d
// seconds closes about 99% of the distance in d seconds; 0 follows exactly.
//
// Up and down the camera frames the target's footing, the height where it last stood (a target
// without a GroundContact always stands where it is), so a jump does not move the view: it moves
// when the target lands higher or lower. The one exception is the band: a target that leaves the
// band of `bandHeight` around the view's middle, by a high jump or a fall, is held at its edge at
// once, with no damping, so a falling runner never drops out of the view.
class FramingFollower : public Component {
 public:
  float screenX = 0.5f;  // 0 left edge, 1 right edge
  float leadAhead = 0;   // world units that always show ahead of the target (0: none asked for)
  float screenY = 0.5f;  // 0 bottom, 1 top: where the footing sits
  float m_XDamping = 1;
  float m_YDamping = 1;
  float bandHeight = 0.6f;  // of the view's height, centred on its middle

  static void declare(ComponentDecl<FramingFollower>& d);
  // Where the camera would stand to have a target at `target` standing at the framed place.
  Vec3 desiredPosition(Vec3 target, float viewWidth, float viewHeight) const;
  // The target's place across a view `viewWidth` wide: `screenX`, or further left where that would show
  // less than `leadAhead` of the world ahead of it (a narrow screen).
  float placeAcross(float viewWidth) const;
  Vec3 damp(Vec3 from, Vec3 to, float deltaTime) const;
  // One frame of following: from the camera at `camera`, towards the target at `target`, which does
  // or does not stand on ground. The first call (`placed` false) puts the camera on its mark at once.
  Vec3 follow(Vec3 camera, Vec3 target, bool standing, bool placed, float viewWidth, float viewHeight,
              float deltaTime);
  float footing() const { return footingY_; }
  // Whether the last follow() kept the camera's height locked to the target's (held at the band's
  // edge, or standing with no vertical damping), so that drawing may smooth it with the target.
  bool heightLockedToTarget() const { return heightLocked_; }

 private:
  float footingY_ = 0;
  bool heightLocked_ = false;
};

// Camera shake: a smooth, repeatable wobble of `amplitude` world units at `frequency` per second,
// both scaled by their gains. An amplitude gain of 0 keeps the camera still.
class CameraNoise : public Component {
 public:
  float m_AmplitudeGain = 0;
  float m_FrequencyGain = 1;
  float amplitude = 0.25f;
  float frequency = 8;

  static void declare(ComponentDecl<CameraNoise>& d);
  Vec3 offset(double time) const;
};

}  // namespace platform
