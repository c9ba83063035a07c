// The character's ground check and the shadow skip their work while what they read holds: each thing
// they read, changed on its own, makes them look again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "platform/physics/Layers.h"
#include "player/CharacterController2D.h"
#include "player/PlayerShadowController.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using testing_support::TestWorld;

platform::physics::LayerMask layer(const char* name) { return {1u << platform::physics::layerFromName(name)}; }

// The character base with its ground layers and probe in reach of the test, as a level file sets them.
struct OpenCharacter : CharacterController2D {
  static void declare(platform::ComponentDecl<OpenCharacter>& d) { d.inherit<CharacterController2D>(); }
  using CharacterController2D::m_GroundCheck;
  using CharacterController2D::m_WhatIsGround;
};

// Ground whose top is at 0 from x -2 to 2, a crate on another layer, a character (the runner's kind:
// it checks every physics step) and a shadow of it.
const char* kScene = R"({"format": 1, "objects": [
  {"name": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "layer": "Ground", "size": [4, 1]}]},
  {"name": "Crate", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "layer": "Enemy", "size": [4, 1]}]},
  {"name": "Runner", "position": [0, 0.5], "components": [{"type": "OpenCharacter", "isEnemy": false,
     "m_WhatIsGround": ["Ground"], "m_GroundCheck": "Feet"}], "children": [{"name": "Feet"}]},
  {"name": "High", "position": [0, 3]},
  {"name": "Shadow", "position": [0, 1], "components": [{"type": "PlayerShadowController", "player": "Runner",
     "maxScale": 1, "whatIsGround": ["Ground"]}]}]})";

// The scene after a few frames, in which both came to hold what they found.
struct Looks {
  explicit Looks(bool castingRay = false) {
    world.scene("S", kScene);
    world.load("S");
    shadow().useRaycast = castingRay;
    world.frames(3);
  }
  platform::GameObject& find(const char* name) const { return *world.find(name); }
  OpenCharacter& character() const { return *find("Runner").getComponent<OpenCharacter>(); }
  PlayerShadowController& shadow() const { return *find("Shadow").getComponent<PlayerShadowController>(); }
  // One frame after `change`, with the shadow put back in its frame ticks first: what is asked is
  // whether its look holds, not whether its rest heard of the change.
  void frameAfter(const std::function<void(Looks&)>& change) {
    change(*this);
    shadow().setEnabled(false);
    shadow().setEnabled(true);
    world.frames(1);
  }

  TestWorld world{[](platform::ComponentRegistry& r) {
    platform::registerPlatformComponents(r);
    r.add<OpenCharacter>("OpenCharacter");
    r.add<PlayerShadowController>("PlayerShadowController");
  }};
};

struct GroundCase {
  std::string what;
  std::function<void(Looks&)> change;
  bool grounded;  // what the ground check finds after it
};

// The probe hovers half a unit above the ground, out of reach of its 0.15, until something changes.
TEST(LooksThatRest, TheGroundCheckLooksAgainForEachThingItReads) {
  const std::vector<GroundCase> cases = {
      {"nothing", [](Looks&) {}, false},
      {"its radius", [](Looks& l) { l.character().k_GroundedRadius = 0.6f; }, true},
      {"its probe moving", [](Looks& l) { l.find("Feet").setLocalPosition({0, -0.5f, 0}); }, true},
      {"the object holding its probe moving", [](Looks& l) { l.find("Runner").setPosition({0, 0, 0}); }, true},
      {"the ground moving", [](Looks& l) { l.find("Ground").setPosition({0, 0, 0}); }, true},
  };
  for (const GroundCase& c : cases) {
    Looks l;
    ASSERT_FALSE(l.character().m_Grounded);
    c.change(l);
    l.world.frames(1);
    EXPECT_EQ(l.character().m_Grounded, c.grounded) << c.what;
  }
}

// Standing on the ground, the check finds it every step; each change takes it away, or gives it back.
TEST(LooksThatRest, TheGroundCheckOfAStandingCharacterLooksAgainForEachThingItReads) {
  const std::vector<GroundCase> cases = {
      {"nothing", [](Looks&) {}, true},
      {"its ground layers", [](Looks& l) { l.character().m_WhatIsGround = layer("Player"); }, false},
      {"another probe", [](Looks& l) { l.character().m_GroundCheck = l.find("High").handle(); }, false},
      {"the ground going", [](Looks& l) { l.find("Ground").setActive(false); }, false},
      {"a jump taking it off the ground", [](Looks& l) { l.character().m_Grounded = false; }, true},
  };
  for (const GroundCase& c : cases) {
    Looks l;
    l.find("Runner").setPosition({0, 0, 0});
    l.world.frames(3);
    ASSERT_TRUE(l.character().m_Grounded);
    ASSERT_FLOAT_EQ(l.find("Runner").position().y, -0.5f) << "set on the ground's height as it landed";
    c.change(l);
    l.world.frames(1);
    EXPECT_EQ(l.character().m_Grounded, c.grounded) << c.what;
  }
}

struct ShadowCase {
  std::string what;
  std::function<void(Looks&)> change;
  float size, y;  // the shadow's, after it
};

void expectShadows(bool castingRay, const std::vector<ShadowCase>& cases) {
  for (const ShadowCase& c : cases) {
    Looks l(castingRay);
    l.frameAfter(c.change);
    EXPECT_FLOAT_EQ(l.shadow().size(), c.size) << c.what;
    EXPECT_FLOAT_EQ(l.find("Shadow").position().y, c.y) << c.what;
  }
}

// Without its ray the shadow keeps its own height 1 under the character at 0.5: a size of
// (1 - 0.5 + 4) / 4 = 1.125.
TEST(LooksThatRest, TheShadowLooksAgainForEachThingItReads) {
  expectShadows(false, {
      {"nothing", [](Looks&) {}, 1.125f, 1},
      {"its size", [](Looks& l) { l.shadow().maxScale = 2; }, 2.25f, 1},
      {"casting its ray", [](Looks& l) { l.shadow().useRaycast = true; }, 0.875f, 0},
      {"casting its ray on no layers",
       [](Looks& l) {
         l.shadow().whatIsGround = {};
         l.shadow().useRaycast = true;
       },
       0, 1},
      {"the ground height it keeps", [](Looks& l) { l.shadow().GetRaycastYPos(); }, 0.875f, 0},
      {"whether it shows",
       [](Looks& l) {
         l.find("Ground").setActive(false);
         l.shadow().GetRaycastYPos();
       },
       0, 1},
      {"its character moving", [](Looks& l) { l.find("Runner").setPosition({1, 1, 0}); }, 1, 1},
      {"another character", [](Looks& l) { l.shadow().player = l.find("High").handle(); }, 0.5f, 1},
      {"the shadow moved away", [](Looks& l) { l.find("Shadow").setPosition({5, 5, 0}); }, 1.125f, 1},
  });
}

// Casting its ray it finds the ground's top at 0: a size of (0 - 0.5 + 4) / 4 = 0.875.
TEST(LooksThatRest, AShadowCastingItsRayLooksAgainForItsGround) {
  expectShadows(true, {
      {"nothing", [](Looks&) {}, 0.875f, 0},
      {"its ground layers", [](Looks& l) { l.shadow().whatIsGround = layer("Player"); }, 0, 0},
      {"the ground moving", [](Looks& l) { l.find("Ground").setPosition({0, -1.5f, 0}); }, 0.625f, -1},
      {"the ground going", [](Looks& l) { l.find("Ground").setActive(false); }, 0, 0},
  });
}

}  // namespace
}  // namespace game
