/*
 * Measures circle queries, ray casts and whole update steps against a collision world of 500
 * random colliders. Each benchmark seeds its own generator, fills a world through fillLevel and
 * draws its query points or positions from the same generator before the timed loop, so setup
 * stays out of the figures. The two query benchmarks leave the world as it is, while the step
 * benchmark carries its positions on from one iteration to the next.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/physics/CollisionWorld.h"

namespace {

using namespace platform;
using namespace platform::physics;

constexpr float kLevelLength = 250;
constexpr float kLevelHeight = 20;

// A level-sized strip of boxes and circles, one in five a trigger, spread over four layers.
std::vector<ColliderId> fillLevel(CollisionWorld& world, int count, std::mt19937& rng) {
  std::uniform_real_distribution<float> x(0, kLevelLength), y(0, kLevelHeight), size(0.3f, 3), turn(0, 360);
  std::vector<ColliderId> ids;
  for (int i = 0; i < count; ++i) {
    ColliderDesc desc;
    if (i % 2 == 0)
      desc.shape = BoxShape{{size(rng), size(rng)}, {}};
    else
      desc.shape = CircleShape{size(rng) / 2, {}};
    // The cycles of 2, 3, 4 and 5 mix the properties: collider 15 is a circle on layer 3, a
    // trigger and turned.
    desc.layer = i % 4;
    desc.isTrigger = i % 5 == 0;
    ids.push_back(world.add(desc, {x(rng), y(rng)}, i % 3 == 0 ? turn(rng) : 0));
  }
  return ids;
}

void BM_OverlapCircle1000Against500(benchmark::State& state) {
  std::mt19937 rng(7);
  CollisionWorld world;
  fillLevel(world, 500, rng);
  std::uniform_real_distribution<float> x(0, kLevelLength), y(0, kLevelHeight);
  std::vector<Vec2> centres(1000);
  for (auto& c : centres) c = {x(rng), y(rng)};

  for (auto _ : state) {
    for (const Vec2 c : centres) benchmark::DoNotOptimize(world.overlapCircle(c, 0.5f, ~0u));
  }
  // Counts single queries, 1000 an iteration, so the reported rate is queries a second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(centres.size()));
}
BENCHMARK(BM_OverlapCircle1000Against500);

void BM_Raycast1000Against500(benchmark::State& state) {
  std::mt19937 rng(11);
  CollisionWorld world;
  fillLevel(world, 500, rng);
  std::uniform_real_distribution<float> x(0, kLevelLength), y(0, kLevelHeight);
  std::vector<Vec2> origins(1000);
  for (auto& o : origins) o = {x(rng), y(rng)};

  for (auto _ : state) {
    for (const Vec2 o : origins) benchmark::DoNotOptimize(world.raycast(o, {1, -1}, 10, ~0u));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(origins.size()));
}
BENCHMARK(BM_Raycast1000Against500);

// One game step: a few dozen colliders move, the rest call setTransform unchanged, then triggers update.
void BM_StepWith40Moving(benchmark::State& state) {
  std::mt19937 rng(3);
  CollisionWorld world;
  const auto ids = fillLevel(world, 500, rng);
  std::vector<Vec2> positions(ids.size());
  std::uniform_real_distribution<float> x(0, kLevelLength), y(0, kLevelHeight);
  for (auto& p : positions) p = {x(rng), y(rng)};
  // Moves the colliders from where fillLevel put them to their listed positions; otherwise the
  // first timed step would move nearly all of them.
  for (std::size_t i = 0; i < ids.size(); ++i) world.setTransform(ids[i], positions[i], 0, {1, 1});

  for (auto _ : state) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // Indices 0, 12, ... 492 move, 42 of the 500; one that has passed x 250 starts again at 0 on
      // its next step.
      if (i % 12 == 0) positions[i].x = positions[i].x > kLevelLength ? 0 : positions[i].x + 0.15f;
      world.setTransform(ids[i], positions[i], 0, {1, 1});
    }
    benchmark::DoNotOptimize(world.updateTriggers());
  }
}
BENCHMARK(BM_StepWith40Moving);

}  // namespace
