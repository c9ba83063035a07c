#pragma once
#include "game/LevelManager.h"
#include "game/Player.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerMovement.h"
#include "support/GameWorld.h"
#include "support/LevelScene.h"

namespace testing_support {

// The jump tuning used by these tests: take-off 0.3 per step, gravity 0.01 per step held and 0.0325
// released, falls bounded at 0.2 per step held and 0.4 released, running 0.1 per step.
inline const char* kTestTuning =
    R"({"PlayerCharacterController": {"maxJumpVel": 0.6, "minJumpVel": -0.4, "jumpVelMult": 0.5, "jumpForceStep": 1.2,
        "deadSlowdownStep": 0.1}, "PlayerMovement": {"speed": 6}})";

class PlayerTestWorld : public GameWorld {
 public:
  void start(LevelScene scene) {
    useGameContent();
    this->scene("T", scene.json());
    load("T");
  }
  platform::GameObject& player() const { return game::LevelManager::playerCont->gameObject(); }
  game::PlayerCharacterController& controller() const { return *game::LevelManager::playerCont->controller; }
  game::PlayerMovement& movement() const { return *game::LevelManager::playerCont; }
  float x() const { return player().position().x; }
  float y() const { return player().position().y; }

  void hold() {
    frame([](platform::Input& in) { in.pressVirtualButton("Jump"); });
  }
  void release() {
    frame([](platform::Input& in) { in.releaseVirtualButton("Jump"); });
  }
  // Frames until the character stands on the ground (at most `limit`); returns how many ran.
  int untilGrounded(int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (controller().m_Grounded) return i;
    }
    return -1;
  }
};

}  // namespace testing_support
