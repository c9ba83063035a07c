#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Recycler.h"

namespace platform {

// Small round particles: puffs of dust, sparkles, drifting specks in the sky. The emitter runs on game
// time with its own generator, seeded from its place in the scene, so runs repeat exactly. One that
// is off with no particles left costs the frame nothing until it is switched on or let out a burst;
// with nothing drawing the world (a headless run) none ever costs anything.
class ParticleEmitter : public Component {
 public:
  // Particles one emitter may hold at once: a burst of more would stall the frame that lets it out.
  static constexpr int kMostParticles = 100000;

  struct Particle {
    Vec3 position;  // world space
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
  };

  float rate = 10;              // particles per second
  int burst = 0;                // particles let out at once each time the emitter is switched on
  float lifetime = 1;
  float lifetimeSpread = 0.2f;  // lifetimes vary by up to this share
  float startSpeed = 1;
  float direction = 90;         // degrees, 0 right, 90 up
  float spread = 30;            // degrees either side
  float gravity = 0;            // units per second squared, downwards
  float startSize = 0.1f;
  float endSize = 0.05f;
  Vec3 area{0, 0, 0};           // particles start anywhere in this box around the object
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  int sortingOrder = 0;
  int maxParticles = 200;

  static void declare(ComponentDecl<ParticleEmitter>& d);

  // Lets out particles at `rate` while on.
  bool emitting() const { return emitting_; }
  void setEmitting(bool on);
  using Particles = std::vector<Particle, Recycling<Particle>>;
  const Particles& particles() const { return particles_; }
  // The colour of a particle at its age, fading from the start colour to the end colour.
  Color colorAt(const Particle& p) const;
  float sizeAt(const Particle& p) const;
  void emit(int count);
  void clear() { particles_.clear(); }

 protected:
  void awake() override;
  void makeWhatItWillNeed() override { particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0))); }
  void onEnable() override;
  void update() override;

 private:
  float uniform(float min, float max);
  // Off and with nothing left to move, its frame tick would do nothing: it is paused till then.
  void pauseWhenIdle();
  void seedAndMakeRoom();

  bool emitting_ = true;
  Particles particles_;  // from the recycler: a splash's drops are made with it
  double owed_ = 0;  // fraction of a particle carried to the next tick
  bool seeded_ = false;
  std::mt19937 rng_;
};

}  // namespace platform
