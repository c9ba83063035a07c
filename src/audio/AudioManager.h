#pragma once
#include "game/ClassSingleton.h"
#include "platform/ProcessWide.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Assets.h"

namespace game {

// The game's music and effect sources, kept across scene loads: it chooses and restarts the music,
// slows and fades it when the player dies, pauses it while a level's directions are shown, and plays the
// coin sound with a pitch that rises when coins come in quick succession. Both sources are scaled by the
// one volume setting.
class AudioManager : public ClassSingleton<AudioManager> {
 public:
  platform::Handle<platform::AudioSource> Music;
  platform::Handle<platform::AudioSource> FX;
  platform::ClipRef CoinCollect;
  float timeBetween1Coin = 0.2f;
  bool playMusic = true;

  static inline float lastTimeCoinCollected = 0;
  static inline bool fadeMusic = false;
  static inline float maxPitch = 2.0f;
  static inline float pitchStep = 0.05f;
  static inline float resetPitch = 1.0f;
  static inline float musicResetPoint = 0;
  static inline platform::ClipRef currentClip;
  static inline const platform::ProcessWide processWide{lastTimeCoinCollected, fadeMusic,       maxPitch, pitchStep,
                                                        resetPitch,            musicResetPoint, currentClip};

  static void declare(platform::ComponentDecl<AudioManager>& d);

  static void CollectCoin(platform::ClipRef clip);
  static void SetMusic(platform::ClipRef clip);
  static void ResetMusic();
  static void PauseMusic();
  static void GameOver();
  static void AdjustVolumes();
  static void IncCoinPitch();
  static void ResetCoinPitch();

  float musicStartVolume() const { return startMusicVol; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  float startMusicVol = 0;
  float startFXVol = 0;
};

}  // namespace game
