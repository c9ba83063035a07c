#include "platform/render/HitFlash.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/SkeletonAnimation.h"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kOutPart = 0.25f;  // of the duration spent going out; the rest springs back
}  // namespace

void HitFlash::declare(ComponentDecl<HitFlash>& d) {
  d.describe(
      "A hit's look on the SkeletonAnimation of its object: a short white flash and a knock-back of the drawing "
      "that springs back. Only the drawing moves. The game plays it when a runner is hurt or an enemy stomped.");
  d.field("duration", &HitFlash::duration).doc("Seconds of game time the flash and the knock-back last.");
  d.field("knockBack", &HitFlash::knockBack).doc("How far the drawing is knocked, in world units, at the farthest.");
}

void HitFlash::Play(Vec2 away) {
  const float length = std::hypot(away.x, away.y);
  away_ = length > 0 ? Vec2{away.x / length, away.y / length} : Vec2{};
  elapsed_ = 0;
  show(1, {});
  pauseUpdates(false);
}

void HitFlash::update() {
  if (elapsed_ < 0) {
    pauseUpdates(true);  // every enemy has one: left out of the frame until it is played
    return;
  }
  elapsed_ += engine().clock().deltaTime();
  const float t = duration > 0 ? elapsed_ / duration : 1;
  if (t >= 1) {
    elapsed_ = -1;
    show(0, {});
    return;
  }
  // Two quick blinks that fade, and a kick that goes out fast and eases back.
  const float flash = 0.9f * (1 - t) * (1 - t) * (0.5f + 0.5f * std::cos(2 * kPi * 3 * t));
  const float out = t < kOutPart ? std::sin(t / kOutPart * kPi / 2) : std::pow(1 - (t - kOutPart) / (1 - kOutPart), 2.0f);
  show(flash, {away_.x * knockBack * out, away_.y * knockBack * out});
}

void HitFlash::onDisable() {
  elapsed_ = -1;
  show(0, {});
}

void HitFlash::show(float flash, Vec2 offset) {
  if (auto* skeleton = gameObject().getComponent<SkeletonAnimation>()) {
    skeleton->flash = flash;
    skeleton->drawOffset = {offset.x, offset.y, 0};
  }
}

}  // namespace platform
