/*
 * Keeps the living particles in one vector that emit() fills and update() moves and thins out. An
 * update first ages and moves what is there, then drops the expired, then turns the rate into a
 * whole count for emit(), so newborn particles first move on the next tick. Bursts reach emit()
 * from onEnable(). Updates pause themselves when idle, and emit() or setEmitting(true) starts them
 * again. Colour and size at an age are worked out on request.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace platform {

void ParticleEmitter::declare(ComponentDecl<ParticleEmitter>& d) {
  d.describe("Small round particles (dust, sparkles, specks), drawn by sorting order like sprites.");
  d.field("emitting", &ParticleEmitter::emitting_).doc("Lets out particles at `rate`.");
  d.field("rate", &ParticleEmitter::rate).doc("Particles per second.");
  d.field("burst", &ParticleEmitter::burst).between(0, kMostParticles).doc("Particles let out at once whenever the emitter is switched on.");
  d.field("lifetime", &ParticleEmitter::lifetime).doc("Seconds a particle lives.");
  d.field("lifetimeSpread", &ParticleEmitter::lifetimeSpread).doc("Lifetimes vary by up to this share.");
  d.field("startSpeed", &ParticleEmitter::startSpeed).doc("Units per second at birth.");
  d.field("direction", &ParticleEmitter::direction).doc("Degrees: 0 right, 90 up.");
  d.field("spread", &ParticleEmitter::spread).doc("Degrees either side of the direction.");
  d.field("gravity", &ParticleEmitter::gravity).doc("Pull downwards, units per second squared.");
  d.field("startSize", &ParticleEmitter::startSize).doc("Diameter at birth.");
  d.field("endSize", &ParticleEmitter::endSize).doc("Diameter at the end of life.");
  d.field("area", &ParticleEmitter::area).doc("Width and height of the box particles start in.");
  d.field("startColor", &ParticleEmitter::startColor).doc("Colour at birth.");
  d.field("endColor", &ParticleEmitter::endColor).doc("Colour at the end of life.");
  d.field("sortingOrder", &ParticleEmitter::sortingOrder).doc("Drawing order: higher is in front.");
  d.field("maxParticles", &ParticleEmitter::maxParticles).between(0, kMostParticles).doc("At most this many at once.");
}

void ParticleEmitter::awake() {
  if (!engine().worldDrawn()) return;
  seedAndMakeRoom();
}

void ParticleEmitter::seedAndMakeRoom() {
  seeded_ = true;
  // The seed depends on the object's id alone, so the same id gives the same sequence of draws in
  // the next run.
  rng_.seed(static_cast<std::uint32_t>(gameObject().id() * 2654435761u));
  particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));  // the first burst mid-level allocates nothing
}

void ParticleEmitter::onEnable() {
  if (burst > 0) emit(burst);
}

float ParticleEmitter::uniform(float min, float max) {
  // Dropping 8 of the 32 random bits leaves 24, which a float holds exactly, so the share lies
  // from 0 up to but not including 1.
  return min + (max - min) * (static_cast<float>(rng_() >> 8) / static_cast<float>(1u << 24));
}

void ParticleEmitter::setEmitting(bool on) {
  // Switching off does not pause here: particles still in the air need their ticks, and update()
  // pauses once the last has gone.
  emitting_ = on;
  if (on) pauseUpdates(false);
}

void ParticleEmitter::pauseWhenIdle() {
  if (!emitting_ && particles_.empty()) pauseUpdates(true);
}

void ParticleEmitter::emit(int count) {
  if (!engine().worldDrawn()) return;  // nobody would see them
  if (!seeded_) seedAndMakeRoom();
  // Room for the most there can be, should `maxParticles` have grown since.
  if (count > 0 && particles_.capacity() < static_cast<std::size_t>(std::max(maxParticles, 0)))
    particles_.reserve(static_cast<std::size_t>(maxParticles));
  const Vec3 origin = gameObject().position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // Braces evaluate from left to right, so x takes its draw before y whatever the compiler; the
    // order of draws is part of what makes runs repeat.
    p.position = origin + Vec3{uniform(-0.5f, 0.5f) * area.x, uniform(-0.5f, 0.5f) * area.y, 0};
    const float angle = (direction + uniform(-spread, spread)) * kDegToRad;
    p.velocity = {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed, 0};
    // A lifetime of 1 with a spread of 0.2 gives 0.8 to 1.2 seconds. The floor keeps the division
    // by lifetime in colorAt() and sizeAt() away from zero.
    p.lifetime = std::max(0.01f, lifetime * (1 + uniform(-lifetimeSpread, lifetimeSpread)));
    p.size = startSize;
    particles_.push_back(p);
  }
  if (!particles_.empty()) pauseUpdates(false);
}

void ParticleEmitter::update() {
  if (!engine().worldDrawn()) return pauseUpdates(true);  // till switched on again, should a window open
  const float dt = engine().clock().deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emit() runs below, so their room under `maxParticles` is free in
  // the same tick.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_ || rate <= 0) return pauseWhenIdle();
  // No more can be owed than there is room for, so a huge rate never makes a count no int holds.
  owed_ = std::min(owed_ + static_cast<double>(rate) * dt, static_cast<double>(std::max(maxParticles, 0)) + 1);
  const int count = static_cast<int>(owed_);
  // At 10 a second and 60 ticks a second about 0.17 is owed per tick, so one comes out roughly
  // every sixth. The whole part is paid even when emit() finds no room: those particles are
  // dropped, not saved up.
  owed_ -= count;
  emit(count);
}

Color ParticleEmitter::colorAt(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return {startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
          startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
}

float ParticleEmitter::sizeAt(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startSize + (endSize - startSize) * t;
}

}  // namespace platform
