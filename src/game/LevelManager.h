#pragma once
#include <memory>

#include "game/ClassSingleton.h"
#include "platform/Event.h"
#include "platform/ProcessWide.h"
#include "platform/Routine.h"
#include "platform/audio/AudioClip.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

class PlayerMovement;

// The driver of a level scene. Each frame it compares the player's x with the start sign, the end point
// and the end point plus 10, and moves the level through its phases (before start, running, completed,
// end shown); it points the camera at the right target, shakes it, runs the game-over flow and loads
// level scenes by name.
class LevelManager : public ClassSingleton<LevelManager> {
 public:
  // Process-wide: the next level's manager overwrites the references and resets the flags.
  static inline platform::Handle<platform::GameObject> playerTransform;
  static inline platform::Handle<PlayerMovement> playerCont;
  static inline bool levelStarted = false;
  static inline bool levelComplete = false;
  static inline bool gameOver = false;
  static inline platform::Event ResetGameEvent;

  platform::Handle<platform::VirtualCamera> camController;
  platform::Handle<platform::GameObject> mainCam;
  platform::Handle<platform::CameraNoise> shakeChannel;
  platform::Handle<platform::FramingFollower> camComp;
  platform::Handle<platform::GameObject> player;
  platform::Handle<platform::GameObject> startSign;
  platform::Handle<platform::GameObject> endPoint;
  bool endCamOnZeroY = false;
  bool changeSong = false;
  std::shared_ptr<const platform::audio::AudioClip> bgMusic;
  bool completeOnPassEnd = true;
  platform::Handle<platform::GameObject> stopRunningPoint;

  static void declare(platform::ComponentDecl<LevelManager>& d);

  void Reset();
  void StartLevel();
  void CompleteLevel();
  void AdjustShakeCamera();
  static void ShowEndScreen();
  static void FollowTransform(platform::GameObject* target);
  static void ShakeCamera(float intensity, float time);
  static void GameOver();
  static void NextLvl();
  static void PrevLvl();
  static void LoadLvl();
  static void RestartGame();

  bool isEndShown() const { return endShown; }
  static float shakeTimeLeft() { return shakeTime; }

 protected:
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  void follow(const platform::Handle<platform::GameObject>& target);
  void runPhaseMachine();
  void checkStopRunning();
  void placeRunKit();
  platform::Routine GameOverRoutine();
  // Loads a level scene; a missing one is logged and this level goes on.
  static void loadOrStay(const std::string& scene);

  static inline float shakeTime = 0;
  static inline const platform::ProcessWide processWide{playerTransform, playerCont,     levelStarted, levelComplete,
                                                        gameOver,        ResetGameEvent, shakeTime};
  bool endShown = false;
  bool kitPlaced_ = false;
  std::int32_t sceneLvl = 0;  // Player::currentLvl when this level scene started
};

}  // namespace game
