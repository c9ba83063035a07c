/*
 * Checks the answers CollisionWorld gives to circle overlaps and ray casts, the trigger entries it
 * reports, and the input it refuses. The small builders at the top make collider descriptions,
 * which the tests add to a world, move, switch or remove through the returned id, and then ask
 * about. Trigger tests depend on call order: updateTriggers() reports what began since the call
 * before it, so a call that expects nothing also sets the baseline for the next one. Expected
 * lists are exact in content and order, because results come sorted by id, which is creation
 * order. The last tests compare three worlds under the same random changes and pin the error
 * messages for bad input.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/physics/CollisionWorld.h"

namespace platform::physics {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One bit per layer: layers run from 0 to 31, so all 32 bits set leaves no layer out of a query.
constexpr std::uint32_t kAllLayers = ~0u;

// Width and height are full extents, not halves: box(2, 2) at the origin has its right edge at x =
// 1. The offset belongs to the shape, so it is scaled and turned along with it.
ColliderDesc box(float w, float h, int layer = 0, bool trigger = false, Vec2 offset = {}) {
  return {BoxShape{{w, h}, offset}, layer, trigger};
}
ColliderDesc circle(float r, int layer = 0, bool trigger = false, Vec2 offset = {}) {
  return {CircleShape{r, offset}, layer, trigger};
}
// Works on its own copy, so a caller can add the same description once plain and once grouped, as
// the random test does. Bit n of listensTo means that a trigger waits for colliders of group n.
ColliderDesc inGroup(ColliderDesc desc, int group, std::uint32_t listensTo = kAllGroups) {
  desc.group = group;
  desc.listensTo = listensTo;
  return desc;
}

// GoogleTest builds a new fixture for each test, so ids, layer settings and remembered trigger
// pairs do not carry over from one test to the next.
class CollisionWorldTest : public ::testing::Test {
 protected:
  CollisionWorld world;
};

TEST_F(CollisionWorldTest, OverlapListsCollidersInCreationOrderWithinTheMask) {
  // Spread out first so the broadphase tree's order differs from creation order.
  const auto far = world.add(box(1, 1), {50, 0});
  // The layers differ so that a mask can tell the four apart: a and c are on 3, b on 1, d on 2.
  // All four lie under the circle asked about below.
  const auto a = world.add(box(2, 2, 3), {0, 0});
  const auto b = world.add(circle(1, 1), {0.5f, 0});
  const auto c = world.add(box(1, 1, 3, true), {-0.5f, 0});
  const auto d = world.add(circle(0.5f, 2), {0, 0.5f});
  world.setTransform(a, {0.2f, 0}, 0, {1, 1});  // moving must not change the order

  EXPECT_THAT(world.overlapCircle({0, 0}, 0.5f, kAllLayers), ElementsAre(a, b, c, d));
  // Bits 3 and 2 let a, c and d through and drop b on layer 1. That c is a trigger makes no
  // difference to an overlap query.
  EXPECT_THAT(world.overlapCircle({0, 0}, 0.5f, (1u << 3) | (1u << 2)), ElementsAre(a, c, d));
  EXPECT_THAT(world.overlapCircle({0, 0}, 0.5f, 0), IsEmpty());
  // A radius of 0 is valid and asks about a single point; later tests use it as a precise probe.
  EXPECT_THAT(world.overlapCircle({50, 0}, 0, kAllLayers), ElementsAre(far));

  world.setEnabled(b, false);
  world.remove(c);
  EXPECT_THAT(world.overlapCircle({0, 0}, 0.5f, kAllLayers), ElementsAre(a, d));
  // Switching back on keeps the old id, so b returns to its place between a and d instead of going
  // to the end.
  world.setEnabled(b, true);
  EXPECT_THAT(world.overlapCircle({0, 0}, 0.5f, kAllLayers), ElementsAre(a, b, d));
}

TEST_F(CollisionWorldTest, IdsIncreaseAndAreNeverReused) {
  const auto first = world.add(box(1, 1), {0, 0});
  world.remove(first);
  // Same shape and same place as the removed collider, so only the id can tell them apart. A stale
  // id must fail loudly and not reach the newcomer.
  const auto second = world.add(box(1, 1), {0, 0});
  EXPECT_GT(first, 0u);
  EXPECT_GT(second, first);
  EXPECT_FALSE(world.contains(first));
  EXPECT_THROW(world.remove(first), std::out_of_range);
  EXPECT_THROW(world.setEnabled(first, false), std::out_of_range);
}

TEST_F(CollisionWorldTest, KeepsTheEnginesUserData) {
  ColliderDesc desc = box(1, 1);
  // The value needs all 64 bits, so storing it in anything narrower would show up here.
  desc.userData = 0xfeedface12345678ull;
  EXPECT_EQ(world.userData(world.add(desc, {0, 0})), 0xfeedface12345678ull);
}

TEST_F(CollisionWorldTest, BoxEdgesCarryASkin) {
  // Box right edge at x = 1.
  world.add(box(2, 2), {0, 0});
  // The circle's right edge is at x = 11, well away from the box, so each probe below can meet
  // only one of the two.
  const auto round = world.add(circle(1), {10, 0});
  struct Case {
    float gap;
    bool touching;
  };
  // The two nonzero gaps bracket the skin: 0.009 still counts as touching and 0.011 does not, so
  // its reach lies between them.
  for (const Case& c : {Case{0.0f, true}, Case{0.009f, true}, Case{0.011f, false}}) {
    // The probe's left edge is its centre less 0.5, which puts it at 1 + gap, exactly the gap away
    // from the box.
    const bool found = !world.overlapCircle({1.5f + c.gap, 0}, 0.5f, kAllLayers).empty();
    EXPECT_EQ(found, c.touching) << "gap " << c.gap;
  }
  // Circles have no skin: a hair's gap between two of them is a gap.
  EXPECT_THAT(world.overlapCircle({11.501f, 0}, 0.5f, kAllLayers), IsEmpty());
  // Here the probe's left edge is at 10.999, which overlaps the circle's edge at 11 by 0.001.
  EXPECT_THAT(world.overlapCircle({11.499f, 0}, 0.5f, kAllLayers), ElementsAre(round));
}

TEST_F(CollisionWorldTest, ScalesThenRotatesThenMoves) {
  struct Case {
    const char* name;
    ColliderDesc desc;
    float rotation;
    Vec2 scale;
    // Two points probed with radius 0 once the shape is placed at the origin: the first must hit
    // it and the second must miss.
    Vec2 inside, outside;
  };
  // Rotations are in degrees. In the stretched row the offset 1 becomes 3 and the half width 1.5,
  // so the box spans x from 1.5 to 4.5: 4.4 hits and 1.3 misses. In the row scaled before turning,
  // the box spans 0 to 4 along x and the quarter turn lays that span along y, so (0, 3.8) hits.
  // The circle takes the larger scale by size, ignoring the sign: -2 gives radius 2.
  const Case cases[] = {
      {"rotated plank stands up", box(4, 0.2f), 90, {1, 1}, {0, 1.8f}, {1.8f, 0}},
      {"stretched box with its offset", box(1, 1, 0, false, {1, 0}), 0, {3, 1}, {4.4f, 0}, {1.3f, 0}},
      {"mirrored offset", box(1, 1, 0, false, {1, 0}), 0, {-1, 1}, {-1, 0}, {1, 0}},
      {"offset scaled before turning", box(2, 1, 0, false, {1, 0}), 90, {2, 1}, {0, 3.8f}, {3.8f, 0}},
      {"circle grows by the larger scale", circle(1), 0, {1, -2}, {0, 1.9f}, {0, 2.1f}},
      {"flat scale leaves a sliver", box(2, 2), 0, {0, 1}, {0, 0.9f}, {0.1f, 0}},
  };
  for (const Case& c : cases) {
    CollisionWorld w;
    // Added plainly and then transformed, so both paths share the same placement.
    const auto id = w.add(c.desc, {5, 5});
    w.setTransform(id, {0, 0}, c.rotation, c.scale);
    EXPECT_THAT(w.overlapCircle(c.inside, 0, kAllLayers), ElementsAre(id)) << c.name;
    EXPECT_THAT(w.overlapCircle(c.outside, 0, kAllLayers), IsEmpty()) << c.name;
    // The place it was added at must be empty, which shows that the transform replaces the old
    // placement and does not add to it.
    EXPECT_THAT(w.overlapCircle({5, 5}, 0, kAllLayers), IsEmpty()) << c.name;
  }
}

// A move keeps the shape made for the scale; only a new scale makes it again.
TEST_F(CollisionWorldTest, AMoveKeepsTheScaledShapeUntilTheScaleChanges) {
  const auto id = world.add(box(2, 2), {0, 0}, 0, {2, 1});  // 4 wide
  // The scale is repeated unchanged, so the box must still be 4 wide: its right edge is now at 12,
  // and 11.9 is inside.
  world.setTransform(id, {10, 0}, 0, {2, 1});
  EXPECT_THAT(world.overlapCircle({11.9f, 0}, 0, kAllLayers), ElementsAre(id));
  EXPECT_THAT(world.overlapCircle({1.9f, 0}, 0, kAllLayers), IsEmpty());
  // Same position, new scale: the right edge falls back to 11, so 11.9 must miss while 10.9 still
  // hits.
  world.setTransform(id, {10, 0}, 0, {1, 1});
  EXPECT_THAT(world.overlapCircle({11.9f, 0}, 0, kAllLayers), IsEmpty());
  EXPECT_THAT(world.overlapCircle({10.9f, 0}, 0, kAllLayers), ElementsAre(id));
}

TEST_F(CollisionWorldTest, RaycastReportsTheClosestHitInTheMask) {
  const auto far = world.add(box(2, 2, 1), {10, 0});
  const auto near = world.add(box(2, 2, 2), {5, 0});

  // The near box's left face is at x = 4. The distance must come out as 4 and not as 4/3, so it is
  // measured in world units whatever the length of the direction.
  auto hit = world.raycast({0, 0.5f}, {3, 0}, 20, kAllLayers);  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near);
  EXPECT_FLOAT_EQ(hit->point.x, 4);
  EXPECT_FLOAT_EQ(hit->point.y, 0.5f);
  EXPECT_FLOAT_EQ(hit->normal.x, -1);
  EXPECT_FLOAT_EQ(hit->normal.y, 0);
  EXPECT_FLOAT_EQ(hit->distance, 4);

  // With only layer 1 in the mask the ray passes through the near box and stops at the far one's
  // left face, at x = 9.
  hit = world.raycast({0, 0.5f}, {1, 0}, 20, 1u << 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far);
  EXPECT_FLOAT_EQ(hit->distance, 9);

  // The face is 4 away, so a ray of 3.9 falls short. The two casts after it point away from the
  // boxes and have no length; a length of 0 is a miss, not an error.
  EXPECT_FALSE(world.raycast({0, 0.5f}, {1, 0}, 3.9f, kAllLayers));
  EXPECT_FALSE(world.raycast({0, 0.5f}, {-1, 0}, 20, kAllLayers));
  EXPECT_FALSE(world.raycast({0, 0.5f}, {1, 0}, 0, kAllLayers));
  world.setEnabled(near, false);
  EXPECT_EQ(world.raycast({0, 0.5f}, {1, 0}, 20, kAllLayers)->collider, far);
}

TEST_F(CollisionWorldTest, RaycastOnCirclesAndFromInside) {
  const auto ball = world.add(circle(1), {0, 5});
  const auto ground = world.add(box(10, 1), {0, 0});

  // At x = 0.6 the unit circle is sqrt(1 - 0.36) = 0.8 above its centre, so the ray lands at y =
  // 5.8, and the normal is the offset from the centre, (0.6, 0.8).
  const auto down = world.raycast({0.6f, 10}, {0, -1}, 20, kAllLayers);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider, ball);
  EXPECT_NEAR(down->point.y, 5.8f, 1e-5f);
  EXPECT_NEAR(down->normal.x, 0.6f, 1e-5f);
  EXPECT_NEAR(down->normal.y, 0.8f, 1e-5f);

  // A ray starting inside the ball passes out of it and finds the ground.
  const auto out = world.raycast({0, 5}, {0, -1}, 20, kAllLayers);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->collider, ground);
  // The ground is 1 high and centred on 0, so its top is at 0.5. The ball's underside at y = 4
  // would have been nearer, but leaving a shape is not a hit.
  EXPECT_NEAR(out->point.y, 0.5f, 1e-5f);
}

TEST_F(CollisionWorldTest, EquallyCloseHitsGoToTheOlderCollider) {
  // Both boxes show the ray the same face at x = 4.5, so distance cannot decide and the lower id
  // must.
  const auto older = world.add(box(1, 4), {5, 0});
  world.add(box(1, 4), {5, 0});
  EXPECT_EQ(world.raycast({0, 0}, {1, 0}, 10, kAllLayers)->collider, older);
}

TEST_F(CollisionWorldTest, TriggerEntryIsReportedOncePerOverlap) {
  const auto coin = world.add(circle(0.5f, 0, true), {5, 0});
  const auto runner = world.add(box(1, 1), {0, 0});
  EXPECT_THAT(world.updateTriggers(), IsEmpty());

  // The runner now spans x from 4 to 5 and the coin from 4.5 to 5.5. Only the coin is a trigger,
  // so there is one entry, with the trigger named first.
  world.setTransform(runner, {4.5f, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{coin, runner}));
  world.setTransform(runner, {5, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), IsEmpty()) << "staying inside is not entering";

  // Leaving is not reported, but the update must still drop the pair, or the return below would
  // pass as staying inside.
  world.setTransform(runner, {8, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), IsEmpty());
  world.setTransform(runner, {5, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{coin, runner}));
}

TEST_F(CollisionWorldTest, DisabledOrRemovedCollidersLeaveTriggers) {
  const auto pad = world.add(box(2, 2, 0, true), {0, 0});
  const auto runner = world.add(box(1, 1), {0, 0});
  const auto crate = world.add(box(1, 1), {0.5f, 0});
  // The runner and the crate overlap as well, yet neither is a trigger, so they make no entry
  // between them.
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{pad, runner}, TriggerEntered{pad, crate}));

  world.setEnabled(runner, false);
  world.remove(crate);
  EXPECT_THAT(world.updateTriggers(), IsEmpty());
  world.setEnabled(runner, true);
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{pad, runner}));
  // Switched off and on while inside is a fresh entry, even without an update in between.
  world.setEnabled(runner, false);
  world.setEnabled(runner, true);
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{pad, runner}));

  // The same rule from the other side: switching the trigger itself off ends its pairs, and
  // switching it on begins them again although the runner never moved.
  world.setEnabled(pad, false);
  EXPECT_THAT(world.updateTriggers(), IsEmpty());
  world.setEnabled(pad, true);
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{pad, runner}));
}

TEST_F(CollisionWorldTest, TriggersOnlyReactToInteractingLayers) {
  constexpr int kPlayer = 1, kPickups = 2, kScenery = 3;
  // Interaction is symmetric: it is set here as (pickups, scenery) and read back the other way
  // round. Layers interact until told otherwise, as the player's check shows.
  world.setLayersInteract(kPickups, kScenery, false);
  EXPECT_FALSE(world.layersInteract(kScenery, kPickups));
  EXPECT_TRUE(world.layersInteract(kPlayer, kPickups));

  const auto gem = world.add(circle(1, kPickups, true), {0, 0});
  world.add(box(1, 1, kScenery), {0, 0});
  const auto runner = world.add(box(1, 1, kPlayer), {0, 0});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{gem, runner}));

  // Turning interaction off ends the pair; turning it back on is a new entry.
  world.setLayersInteract(kPlayer, kPickups, false);
  EXPECT_THAT(world.updateTriggers(), IsEmpty());
  // The arguments are swapped against the call that turned it off, and no collider moves in
  // between, so the layer change alone must make the pair be looked at again.
  world.setLayersInteract(kPickups, kPlayer, true);
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{gem, runner}));
}

// Only moved colliders are asked about, from either side: a trigger moving onto something that
// stands still, something moving into a still trigger, and two triggers moving into each other.
TEST_F(CollisionWorldTest, EntriesAreFoundFromWhicheverSideMoved) {
  // Creation order is crate, zone, sweeper, runner. Expected entries are sorted by trigger id,
  // then by the other's id, so the zone's come before the sweeper's.
  const auto crate = world.add(box(1, 1), {10, 0});
  const auto zone = world.add(box(2, 2, 0, true), {20, 0});
  const auto sweeper = world.add(box(1, 1, 0, true), {0, 0});
  const auto runner = world.add(box(1, 1), {0, 5});
  EXPECT_THAT(world.updateTriggers(), IsEmpty());

  world.setTransform(sweeper, {10, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{sweeper, crate}));
  world.setTransform(runner, {10, 0.5f}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{sweeper, runner})) << "the crate's pair stands";

  // This ends the sweeper's pairs with the crate and the runner. Two triggers that meet make two
  // entries, one for each as the trigger.
  world.setTransform(sweeper, {20, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{zone, sweeper}, TriggerEntered{sweeper, zone}));
  world.setTransform(runner, {20, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{zone, runner}, TriggerEntered{sweeper, runner}));

  // Moving back and forth between updates is no move at all; leaving and coming back is an entry.
  world.setTransform(sweeper, {30, 0}, 0, {1, 1});
  world.setTransform(sweeper, {20, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), IsEmpty());
  world.setTransform(crate, {20, 0}, 0, {1, 1});
  // The sweeper leaves before the update, so the crate that has just arrived on it makes no entry
  // with it, only with the zone.
  world.setTransform(sweeper, {30, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{zone, crate}));
  // The sweeper's earlier pairs ended when it left, so it enters everything at x = 20 afresh. The
  // zone's pairs with the runner and the crate stood throughout and stay silent.
  world.setTransform(sweeper, {20, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{zone, sweeper}, TriggerEntered{sweeper, crate},
                                                  TriggerEntered{sweeper, zone}, TriggerEntered{sweeper, runner}));
}

TEST_F(CollisionWorldTest, OverlappingTriggersReportInStableOrder) {
  // Older than both triggers, so it sorts first among the others of zoneA. It spans x from 2.5 to
  // 3.5, inside zoneA (-4 to 4) but clear of zoneB (-1 to 1).
  const auto solidFirst = world.add(box(1, 1), {3, 0});
  const auto zoneB = world.add(box(2, 2, 0, true), {0, 0});
  const auto zoneA = world.add(box(8, 2, 0, true), {0, 0});
  const auto solidLater = world.add(box(1, 1), {0.5f, 0});
  // Each trigger sees the other trigger as well as the solids; sorted by (trigger, other).
  EXPECT_THAT(world.updateTriggers(),
              ElementsAre(TriggerEntered{zoneB, zoneA}, TriggerEntered{zoneB, solidLater},
                          TriggerEntered{zoneA, solidFirst}, TriggerEntered{zoneA, zoneB},
                          TriggerEntered{zoneA, solidLater}));
}

// A level's kinds: the runner (group 1), and the crowd of group 0.
TEST_F(CollisionWorldTest, TriggersPairOnlyWithTheGroupsTheyWaitFor) {
  constexpr std::uint32_t kRunnerOnly = 1u << 1;
  const auto ground = world.add(box(40, 1), {0, -1});
  const auto coin = world.add(inGroup(circle(0.5f, 0, true), 0, kRunnerOnly), {5, 0});
  const auto pond = world.add(inGroup(box(2, 2, 0, true), 0, kAllGroups), {10, 0});
  // The runner starts inside this trigger, but a mask of 0 admits no group, so the first update
  // must not mention it.
  const auto deaf = world.add(inGroup(box(4, 4, 0, true), 0, 0), {0, 0});  // nothing on it reacts
  const auto shot = world.add(inGroup(circle(0.2f, 0, true), 0, kRunnerOnly), {12, 0});
  const auto runner = world.add(inGroup(box(1, 1), 1), {0, 0});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{pond, ground})) << "not the shot";

  // Listening is one-way: the pond waits for every group and reports the shot, while the shot
  // waits only for group 1 and does not report the pond.
  world.setTransform(shot, {10, 0}, 0, {1, 1});
  world.setTransform(runner, {5, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(),
              ElementsAre(TriggerEntered{coin, runner}, TriggerEntered{pond, shot}));
  // The coin and the shot are both in group 0 and wait only for group 1, so they ignore each
  // other. The coin's pair with the runner already stands.
  world.setTransform(shot, {5, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{shot, runner})) << "not the coin";
  world.setTransform(runner, {10, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{pond, runner}));

  // The trigger that waited for nothing is told to wait for the runner, who stands in it: only
  // what begins afterwards is reported.
  world.setGroups(deaf, 0, kRunnerOnly);
  EXPECT_THAT(world.updateTriggers(), IsEmpty());
  world.setTransform(runner, {30, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), IsEmpty());
  // The trigger spans x from -2 to 2, so coming back from 30 is an entry that begins under the new
  // mask.
  world.setTransform(runner, {0, 0}, 0, {1, 1});
  EXPECT_THAT(world.updateTriggers(), ElementsAre(TriggerEntered{deaf, runner}));

  // Every query still sees every group.
  EXPECT_THAT(world.overlapCircle({5, 0}, 0.1f, kAllLayers), ElementsAre(coin, shot));
  // The trigger's top is at y = 2, above the runner's at 0.5, so the ray meets it first. Groups
  // filter trigger pairs, never queries.
  EXPECT_EQ(world.raycast({0, 5}, {0, -1}, 10, kAllLayers)->collider, deaf);
  EXPECT_EQ(world.raycast({10, 5}, {0, -1}, 10, kAllLayers)->collider, pond);
}

// Filing colliders in groups leaves out exactly the pairs nobody waits for: the same random moves,
// switches and removals in a world of groups and in one without report the same entries, less
// those, and the same query answers. And a collider that nothing it may pair with comes near skips
// its trigger check, with the same entries as where a sea that waits for everything (on a layer
// that reacts to nothing) keeps every collider in company: in a crowded level and a sparse one.
class CollisionWorldRandomTest : public CollisionWorldTest, public ::testing::WithParamInterface<float> {};

// The plain world reports entries without regard to groups. Filtering them by each trigger's mask
// gives what the grouped and the crowded world must report, in the same order.
TEST_P(CollisionWorldRandomTest, GroupsLeaveOutOnlyThePairsNobodyWaitsFor) {
  // A fixed seed, so a failing step can be reached again by another run of the same build.
  std::mt19937 random(7);
  const auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const float width = GetParam();
  const auto anywhere = [&] { return Vec2{uniform(0, width), uniform(0, 6)}; };
  CollisionWorld grouped, crowded;
  constexpr int kSeaLayer = 5;
  for (CollisionWorld* w : {&world, &grouped, &crowded}) w->setLayersInteract(0, 1, false);
  // The sea's layer reacts to none of the layers used here, its own included, so the sea never
  // appears in an entry and the expected list needs no exception for it.
  for (const int layer : {0, 1, kSeaLayer}) crowded.setLayersInteract(kSeaLayer, layer, false);
  struct Thing {
    ColliderId id;  // the same in both worlds, both made in the same order
    int group;
    std::uint32_t listensTo;
    Vec2 at;
    bool removed = false;
  };
  std::vector<Thing> things;
  // Groups are drawn from 0 to 2, and these masks cover waiting for all, for none, for one group
  // and for two.
  const std::uint32_t listenings[] = {kAllGroups, 0, 1u << 1, (1u << 1) | (1u << 2), 1u << 0, 1u << 2};
  for (int i = 0; i < 60; ++i) {
    const bool trigger = pick(2) == 0;
    // Drawn once and handed to all three worlds, so they differ in grouping and never in shape or
    // layer.
    const ColliderDesc desc = pick(2) ? box(uniform(0.2f, 3), uniform(0.2f, 3), pick(2), trigger)
                                      : circle(uniform(0.1f, 1.5f), pick(2), trigger);
    Thing t{0, pick(3), trigger ? listenings[pick(6)] : 0, anywhere()};
    t.id = world.add(desc, t.at);
    // Entries are compared by id, so the worlds must number their colliders alike.
    ASSERT_EQ(grouped.add(inGroup(desc, t.group, t.listensTo), t.at), t.id);
    crowded.add(inGroup(desc, t.group, t.listensTo), t.at);
    things.push_back(t);
  }
  // Added last so that it does not shift the ids of the things. It is centred on the level and
  // four times as wide, so it still surrounds things that wander past the edges.
  crowded.add(inGroup(box(4 * width, 100, kSeaLayer, true), 0, kAllGroups), {width / 2, 3});
  // Turns an id into an index, which relies on the ids of the things following one another without
  // gaps.
  const auto thing = [&](ColliderId id) -> const Thing& { return things[id - things.front().id]; };
  for (int step = 0; step < 400; ++step) {
    for (int change = 0; change < 4; ++change) {
      Thing& t = things[static_cast<std::size_t>(pick(static_cast<int>(things.size())))];
      // A removed id would throw, so the turn is passed over; a step can therefore make fewer than
      // four changes.
      if (t.removed) continue;
      // Out of 20: 0 removes, 1 and 2 switch, 3 and 4 jump, 5 takes a small step with a turn, and
      // the rest take a small step and set the rotation back to 0.
      const int what = pick(20);
      if (what == 0) {
        for (CollisionWorld* w : {&world, &grouped, &crowded}) w->remove(t.id);
        t.removed = true;
      } else if (what < 3) {
        // Read once before the loop: the first pass changes this very world, so asking again
        // inside would give the others the opposite answer.
        const bool on = !world.isEnabled(t.id);
        for (CollisionWorld* w : {&world, &grouped, &crowded}) w->setEnabled(t.id, on);
      } else {
        // Mostly small steps, as things move in a level, now and then a jump across it or a turn.
        t.at = what < 5 ? anywhere() : Vec2{t.at.x + uniform(-0.3f, 0.3f), t.at.y + uniform(-0.3f, 0.3f)};
        const float turn = what == 5 ? uniform(0, 90) : 0;
        for (CollisionWorld* w : {&world, &grouped, &crowded}) w->setTransform(t.id, t.at, turn, {1, 1});
      }
    }
    std::vector<TriggerEntered> expected;
    for (const TriggerEntered& e : world.updateTriggers())
      if ((thing(e.trigger).listensTo >> thing(e.other).group) & 1u) expected.push_back(e);
    ASSERT_EQ(grouped.updateTriggers(), expected) << "step " << step;
    ASSERT_EQ(crowded.updateTriggers(), expected) << "step " << step;

    const Vec2 probe = anywhere();
    // Only the grouped world is asked, since the sea would turn up in the crowded one's answer
    // when no layer is masked out.
    ASSERT_EQ(grouped.overlapCircle(probe, 1, kAllLayers), world.overlapCircle(probe, 1, kAllLayers)) << "step " << step;
    const auto plainHit = world.raycast({0, probe.y}, {1, 0}, 30, 1u);
    const auto groupedHit = grouped.raycast({0, probe.y}, {1, 0}, 30, 1u);
    // Has to stop the test on a mismatch, because the hits are dereferenced below.
    ASSERT_EQ(plainHit.has_value(), groupedHit.has_value()) << "step " << step;
    if (plainHit) {
      EXPECT_EQ(groupedHit->collider, plainHit->collider);
      EXPECT_EQ(groupedHit->distance, plainHit->distance);
    }
  }
}

// The same 60 colliders on a level five times as wide: company is common in the first and rare in
// the second.
INSTANTIATE_TEST_SUITE_P(Widths, CollisionWorldRandomTest, ::testing::Values(30.0f, 150.0f));

TEST_F(CollisionWorldTest, RejectsInvalidCollidersWithAClearMessage) {
  struct Case {
    ColliderDesc desc;
    Vec2 position;
    float rotation;
    Vec2 scale;
    std::string message;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The messages are matched as substrings, so some rows give only the part that matters. The last
  // row has finite inputs, but 1e30 times 1e30 exceeds what a float can hold, so the product has
  // to be checked as well as the inputs.
  const Case cases[] = {
      {box(0, 1), {}, 0, {1, 1}, "box collider size must be positive and finite; found 0 x 1"},
      {box(1, -2), {}, 0, {1, 1}, "found 1 x -2"},
      {box(inf, 1), {}, 0, {1, 1}, "found inf x 1"},
      {box(1, 1, 0, false, {nan, 0}), {}, 0, {1, 1}, "box collider offset must be finite"},
      {circle(0), {}, 0, {1, 1}, "circle collider radius must be positive and finite; found 0"},
      {circle(nan), {}, 0, {1, 1}, "found nan"},
      {box(1, 1, 32), {}, 0, {1, 1}, "collider layer must be between 0 and 31; found 32"},
      {box(1, 1, -1), {}, 0, {1, 1}, "found -1"},
      {inGroup(box(1, 1), 32), {}, 0, {1, 1}, "collider group must be between 0 and 31; found 32"},
      {box(1, 1), {inf, 0}, 0, {1, 1}, "collider position must be finite"},
      {box(1, 1), {}, nan, {1, 1}, "collider rotation must be finite"},
      {box(1, 1), {}, 0, {1, nan}, "collider scale must be finite"},
      {box(1e30f, 1), {}, 0, {1e30f, 1}, "too large once scaled"},
  };
  for (const Case& c : cases) {
    try {
      world.add(c.desc, c.position, c.rotation, c.scale);
      // Records the failure and goes on, so one accepted row does not hide the rest.
      ADD_FAILURE() << "accepted, expected: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
  // A refused add must leave nothing behind, not even a half-made collider.
  EXPECT_EQ(world.size(), 0u);

  const auto id = world.add(box(1, 1), {0, 0});
  EXPECT_THROW(world.setTransform(id, {0, 0}, 0, {inf, 1}), std::invalid_argument);
  EXPECT_THAT(world.overlapCircle({0, 0}, 0, kAllLayers), ElementsAre(id)) << "a refused move changes nothing";
  EXPECT_THROW(world.setLayersInteract(0, 32, false), std::invalid_argument);
  EXPECT_THROW(world.overlapCircle({0, 0}, -1, kAllLayers), std::invalid_argument);
  // A zero direction has no heading and is refused, unlike a ray of zero length, which simply
  // finds nothing.
  EXPECT_THROW(world.raycast({0, 0}, {0, 0}, 1, kAllLayers), std::invalid_argument);
  EXPECT_THROW(world.raycast({0, 0}, {1, 0}, nan, kAllLayers), std::invalid_argument);
}

}  // namespace
}  // namespace platform::physics
