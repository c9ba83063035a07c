/*
 * Turns a target's position into a camera position once per late tick. lateUpdate() hands its last
 * unshaken position to the framing follower, which works out the wanted spot, damps towards it and
 * then clamps the height to the band. That result is the starting point of the next tick, while
 * the noise offset is stored apart and added in position(), so shake does not feed back into the
 * damping.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/camera/GroundContact.h"
#include "platform/content/ComponentRegistry.h"

namespace platform {

void VirtualCamera::declare(ComponentDecl<VirtualCamera>& d) {
  d.describe(
      "The follow camera: frames its follow target with the FramingFollower on its object, adds the CameraNoise "
      "shake, and moves the main camera object there every frame.");
  d.field("follow", &VirtualCamera::follow).doc("The object the camera follows.");
  d.field("mainCamera", &VirtualCamera::mainCamera).doc("The main camera object the view is drawn from.");
  d.field("orthographicSize", &VirtualCamera::orthographicSize).doc("Half the view's height in world units.");
  d.state("framedPosition", &VirtualCamera::framed_);
}

Vec3 VirtualCamera::position() const { return framed_ + shake_; }

float VirtualCamera::viewWidth() const {
  // Height times width over height, in this order: a 16:9 screen gives the same bits it always did.
  const ViewShape shape = Screen::of(engine()).viewShape();
  // An orthographicSize of 5 on a 1920 by 1080 shape gives 10 * 1920 / 1080, about 17.8 units.
  return orthographicSize * 2 * static_cast<float>(shape.width) / static_cast<float>(shape.height);
}

// Without a target, lateUpdate() still writes framed_ to the object, so starting from the object's
// own place keeps it where it was put.
void VirtualCamera::start() { framed_ = gameObject().position(); }

void VirtualCamera::findSiblings() {
  if (gameObject().components().size() == componentsSeen_) return;
  componentsSeen_ = gameObject().components().size();
  framing_ = gameObject().getComponent<FramingFollower>();
  noise_ = gameObject().getComponent<CameraNoise>();
}

void VirtualCamera::lateUpdate() {
  findSiblings();
  FramingFollower* framing = framing_;
  CameraNoise* noise = noise_;
  const float dt = engine().clock().deltaTime();
  if (GameObject* target = follow.get()) {
    const float z = gameObject().position().z;
    if (framing) {
      const auto* ground = target->getComponent<GroundContact>();
      framed_ = framing->follow(framed_, target->position(), !ground || ground->standsOnGround(), placed_,
                                viewWidth(), viewHeight(), dt);
      heightFollowsTarget_ = framing->heightLockedToTarget();
    } else {
      framed_ = target->position();
      heightFollowsTarget_ = true;
    }
    // Both branches bring in the target's z; the camera object's own depth has to replace it.
    framed_.z = z;
    placed_ = true;
  }
  shake_ = noise ? noise->offset(engine().clock().time()) : Vec3{};
  // The object itself gets the unshaken place; the shake goes to the main camera object alone.
  gameObject().setPosition(framed_);
  if (GameObject* cam = mainCamera.get()) cam->setPosition(position());
}

void FramingFollower::declare(ComponentDecl<FramingFollower>& d) {
  d.describe("Where the follow target sits in the view and how the camera catches up with it.");
  d.field("screenX", &FramingFollower::screenX)
      .doc("Target's place across the view, as a fraction of its width whatever the screen's shape: 0 left edge, 1 right edge.");
  d.field("leadAhead", &FramingFollower::leadAhead)
      .doc("World units that always show ahead of the target: on a screen too narrow for that at `screenX`, the target "
           "sits further left (0: `screenX` on every screen).");
  d.field("screenY", &FramingFollower::screenY).doc("Target's place up the view: 0 bottom, 1 top.");
  d.field("m_XDamping", &FramingFollower::m_XDamping).doc("Seconds to catch up horizontally (0: at once).");
  d.field("m_YDamping", &FramingFollower::m_YDamping)
      .doc("Seconds to catch up vertically with the height the target stands at (0: at once).");
  d.field("bandHeight", &FramingFollower::bandHeight)
      .doc("Height of the band around the view's middle, as a fraction of the view's height, that a jumping or "
           "falling target may not leave: at its edge the camera follows at once. 1 is the whole view.");
  d.state("footing", &FramingFollower::footingY_);
}

float FramingFollower::placeAcross(float viewWidth) const {
  if (leadAhead <= 0 || viewWidth <= 0) return screenX;
  // With screenX 0.5 and leadAhead 8, a view 10 wide gives 1 - 0.8 = 0.2, leaving 8 units ahead; a
  // view 20 wide gives 0.6, so screenX wins. A leadAhead beyond the whole width clamps to 0, the
  // left edge.
  return std::clamp(std::min(screenX, 1.0f - leadAhead / viewWidth), 0.0f, 1.0f);
}

Vec3 FramingFollower::desiredPosition(Vec3 target, float viewWidth, float viewHeight) const {
  // The camera looks at the view's centre, so it stands off by the target's distance from there:
  // place 0.25 in a view 16 wide puts it 4 units right of the target.
  return {target.x + (0.5f - placeAcross(viewWidth)) * viewWidth, target.y + (0.5f - screenY) * viewHeight, target.z};
}

Vec3 FramingFollower::follow(Vec3 camera, Vec3 target, bool standing, bool placed, float viewWidth,
                             float viewHeight, float deltaTime) {
  // In the air the footing keeps its old height, while x below still follows the target itself.
  if (standing || !placed) footingY_ = target.y;
  const Vec3 desired = desiredPosition({target.x, footingY_, target.z}, viewWidth, viewHeight);
  Vec3 next = placed ? damp(camera, desired, deltaTime) : desired;
  const float half = std::clamp(bandHeight, 0.0f, 1.0f) * viewHeight * 0.5f;
  // The band is measured from the target's real height, not its footing. With bandHeight 0.6 and a
  // view 10 high, half is 3: a target jumping from 0 to 4 lifts a camera at 0 to 1. The clamp
  // comes last, so it also overrides a screenY that lies outside the band.
  const float held = std::clamp(next.y, target.y - half, target.y + half);
  // Has to compare before next.y is overwritten, since a difference is what shows that the band
  // took hold.
  heightLocked_ = held != next.y || (standing && (m_YDamping <= 0 || !placed));
  next.y = held;
  return next;
}

Vec3 FramingFollower::damp(Vec3 from, Vec3 to, float deltaTime) const {
  auto axis = [deltaTime](float a, float b, float damping) {
    if (damping <= 0) return b;
    // The exponential makes the catch-up independent of the frame rate for a still target: two
    // half steps leave the same remainder as one whole step. At damping 1 and 1/60 second, k is
    // about 0.074; at a deltaTime of 0 nothing moves.
    const float k = 1.0f - std::exp(-4.6f * deltaTime / damping);  // e^-4.6 ~ 1%
    return a + (b - a) * k;
  };
  return {axis(from.x, to.x, m_XDamping), axis(from.y, to.y, m_YDamping), to.z};
}

void CameraNoise::declare(ComponentDecl<CameraNoise>& d) {
  d.describe("Shake of the follow camera on the same object.");
  d.field("m_AmplitudeGain", &CameraNoise::m_AmplitudeGain).doc("Strength of the shake; 0 is none.");
  d.field("m_FrequencyGain", &CameraNoise::m_FrequencyGain).doc("Speed of the shake relative to `frequency`.");
  d.field("amplitude", &CameraNoise::amplitude).doc("Size of the shake at gain 1, in world units.");
  d.field("frequency", &CameraNoise::frequency).doc("Wobbles per second at frequency gain 1.");
}

Vec3 CameraNoise::offset(double time) const {
  if (m_AmplitudeGain == 0) return {};
  // Sums of sines at unrelated rates look random but repeat exactly for the same game time.
  const double t = time * frequency * m_FrequencyGain * 6.283185307179586;
  const double x = std::sin(t) * 0.6 + std::sin(t * 2.31 + 1.3) * 0.3 + std::sin(t * 4.17 + 2.9) * 0.1;
  const double y = std::sin(t * 1.13 + 0.7) * 0.6 + std::sin(t * 2.73 + 2.1) * 0.3 + std::sin(t * 3.91 + 0.4) * 0.1;
  // The weights of each sum add up to 1, so neither axis strays further than this: amplitude 0.25
  // at gain 2 stays within 0.5 units.
  const float a = amplitude * m_AmplitudeGain;
  return {static_cast<float>(x) * a, static_cast<float>(y) * a, 0};
}

}  // namespace platform
