/*
 * Supplies the level tests with JSON templates for one enemy and one coin. The enemy text is put
 * together on each call from a name, extra controller fields and the order of its two trigger
 * children, while the coin text is a constant. Both are plain strings that a test registers with
 * its world before it loads a scene using them.
 */
#pragma once
#include <string>

#include <fmt/format.h>

#include "player/PlayerTestWorld.h"

namespace testing_support {

// A test enemy: flyer art, a stomp zone and a hurt zone (in the order given), no sounds of its own.
inline std::string enemyTemplate(const std::string& name, bool stompFirst = true, const std::string& fields = "") {
  // Doubled braces come out single because this text is itself a format string; the hurt text
  // below is only passed in as an argument, so its braces stay single.
  const std::string stomp = fmt::format(
      R"({{"name": "Stomp", "position": [0, 0.6], "components": [{{"type": "BoxCollider2D", "isTrigger": true, "layer": "Enemy", "size": [0.9, 0.4]}},
        {{"type": "HurtEnemyTrigger", "enemyCont": "{}"}}]}})",
      name);
  const std::string hurt = R"({"name": "Hurt", "components": [{"type": "BoxCollider2D", "isTrigger": true, "layer": "Enemy", "size": [0.8, 0.8]},
        {"type": "HurtPlayerTrigger"}]})";
  // Extra fields are JSON members without a leading comma: the comma is added here, and left out
  // when there are none.
  return fmt::format(R"({{"format": 1, "object": {{"name": "{0}", "tag": "Enemy", "components": [
      {{"type": "Body2D"}}, {{"type": "AudioSource"}}, {{"type": "SkeletonAnimation", "skeleton": "flyer", "animationName": "001_flying"}},
      {{"type": "EnemyController", "audio": "{0}", "anim": "{0}", "renderer": "Visual", "hurtPlayerTrigger": "Hurt",
        "m_GroundCheck": "Feet", "m_WhatIsGround": ["Ground"]{1}}}],
    "children": [{{"name": "Visual"}}, {{"name": "Feet", "position": [0, -0.5]}}, {2}, {3}]}}}})",
                     name, fields.empty() ? "" : ", " + fields, stompFirst ? stomp : hurt, stompFirst ? hurt : stomp);
}

inline const char* kCoinTemplate = R"({"format": 1, "object": {"name": "Coin", "tag": "Coin",
  "components": [{"type": "CoinPickup", "renderContainer": "Visible", "collectContainer": "Sparkle", "collider": "Zone"}],
  "children": [{"name": "Visible"}, {"name": "Sparkle", "active": false},
    {"name": "Zone", "components": [{"type": "CircleCollider2D", "isTrigger": true, "layer": "Pickup", "radius": 0.4},
                                    {"type": "PickupTrigger", "pickupCont": "Coin"}]}]}})";

}  // namespace testing_support
