#pragma once
#include "game/ClassSingleton.h"
#include "platform/ProcessWide.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Assets.h"

namespace game {

// The game's music and effect sources, kept across scene loads: it chooses and restarts the music,
// slows and fades it when the player dies, pauses it while a level's directions are shown, and plays the
// coin sound with a pitch that rises when coins come in quick succession. Both sources are scaled by the
// volume setting, the effects by the effects volume too. A third source, `UI`, answers the interface:
// a button pressed, a slider moved, the tally's bar filling.
class AudioManager : public ClassSingleton<AudioManager> {
 public:
  platform::Handle<platform::AudioSource> Music;
  platform::Handle<platform::AudioSource> FX;
  platform::ClipRef CoinCollect;
  platform::Handle<platform::AudioSource> UI;
  platform::ClipRef ButtonPress;
  platform::ClipRef SliderMove;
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
  // Plays a sound of the interface at a pitch (the coin ramp's source is left alone).
  static void PlayUISound(const platform::ClipRef& clip, float pitch = 1);
  // Makes an interface sound ready before it is first played (while a sound device plays).
  static void PrepareUISound(const platform::ClipRef& clip);

  float musicStartVolume() const { return startMusicVol; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  void answerTheInterface();

  float startMusicVol = 0;
  float startFXVol = 0;
  float startUIVol = 0;
  double lastSliderSound_ = -1;  // unscaled time: sliders move while a pause stops the clock
};

}  // namespace game
