/*
 * Plays music, coin sounds and interface sounds through three sources, scaling each from the
 * volume it had when the component was enabled. The static methods look up the singleton and do
 * nothing without one. SetMusic settles the clip and the resume point, and ResetMusic starts
 * playback from them. GameOver lowers the pitch and raises a flag; update then fades the music
 * frame by frame until ResetMusic clears it. The clip, resume point, fade flag and last coin time
 * are static, so they belong to no single instance.
 */
#include "audio/AudioManager.h"

#include "audio/SettingsController.h"
#include "game/LevelManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UIEventSystem.h"

namespace game {

void AudioManager::declare(platform::ComponentDecl<AudioManager>& d) {
  d.describe(
      "The game's music and effect sources, kept across scene loads. Both are scaled by the stored volume; coins "
      "collected less than `timeBetween1Coin` apart sound higher and higher.");
  d.field("Music", &AudioManager::Music).required().doc("The source that plays the music.");
  d.field("FX", &AudioManager::FX).required().doc("The source that plays coin sounds as overlapping one-shots.");
  d.field("CoinCollect", &AudioManager::CoinCollect).doc("The standard coin sound.");
  d.field("UI", &AudioManager::UI).doc("The source of the interface's sounds, scaled as the effects are.");
  d.field("ButtonPress", &AudioManager::ButtonPress).doc("Played on `UI` when a pointer goes down on a button.");
  d.field("SliderMove", &AudioManager::SliderMove)
      .doc("Played on `UI` as a slider is moved, higher towards its end, at most every 60 ms.");
  d.field("timeBetween1Coin", &AudioManager::timeBetween1Coin)
      .doc("Seconds within which a coin counts as following the previous one (its pitch rises).");
  d.field("playMusic", &AudioManager::playMusic).doc("When false the music stays silent.");
  d.state("startMusicVol", &AudioManager::startMusicVol);
  d.state("startFXVol", &AudioManager::startFXVol);
  d.state("startUIVol", &AudioManager::startUIVol);
}

void AudioManager::onEnable() {
  // Comes first because AdjustVolumes below multiplies by the settings loaded here.
  SettingsController::SetCachedVolume();
  engine().dontDestroyOnLoad(gameObject());
  // The base volumes must be read before AdjustVolumes overwrites them with scaled ones. A source
  // at 0.8 with a setting of 0.5 plays at 0.4; captured afterwards, 0.4 would become the base and
  // the next scaling would give 0.2.
  startMusicVol = Music ? Music->volume() : 0;
  startFXVol = FX ? FX->volume() : 0;
  startUIVol = UI ? UI->volume() : 0;
  if (FX) FX->prepare(CoinCollect);
  if (UI)
    for (const auto* clip : {&ButtonPress, &SliderMove}) UI->prepare(*clip);
  AdjustVolumes();
  answerTheInterface();
}

void AudioManager::answerTheInterface() {
  auto& ui = platform::UIEventSystem::of(engine());
  ui.buttonPressed.addListener(lifeToken(), [this] { PlayUISound(ButtonPress); });
  ui.sliderMoved.addListener(lifeToken(), [this, &ui] {
    const double now = engine().clock().unscaledTime();
    // A negative time means no slider sound has played yet, so the first move is heard. Moves
    // inside the 60 ms are dropped, not queued.
    if (lastSliderSound_ >= 0 && now - lastSliderSound_ < 0.06) return;
    lastSliderSound_ = now;
    // A place of 0 gives pitch 0.8, 0.5 gives 1.1 and 1 gives 1.4.
    PlayUISound(SliderMove, 0.8f + 0.6f * ui.sliderPlace());
  });
}

void AudioManager::PrepareUISound(const platform::ClipRef& clip) {
  AudioManager* self = getInstance();
  if (self && self->UI) self->UI->prepare(clip);
}

void AudioManager::PlayUISound(const platform::ClipRef& clip, float pitch) {
  AudioManager* self = getInstance();
  if (!self || !self->UI || !clip) return;
  // Set on each call because the source keeps its pitch: a button press after a slider sound would
  // otherwise inherit the slider's.
  self->UI->setPitch(pitch);
  self->UI->PlayOneShot(clip);
}

void AudioManager::AdjustVolumes() {
  AudioManager* self = getInstance();
  if (!self) return;
  // Each volume is computed from its base, not from the current volume, so repeated calls do not
  // compound.
  if (self->Music) self->Music->setVolume(self->startMusicVol * SettingsController::musicVolume);
  if (self->FX) self->FX->setVolume(self->startFXVol * SettingsController::effectsScale());
  if (self->UI) self->UI->setVolume(self->startUIVol * SettingsController::effectsScale());
}

void AudioManager::CollectCoin(platform::ClipRef clip) {
  AudioManager* self = getInstance();
  if (!self || !self->FX) return;
  const float now = static_cast<float>(self->engine().clock().time());
  // The test is strict: coins exactly `timeBetween1Coin` apart reset the pitch. The tolerance keeps that
  // true for frame times that float cannot hold exactly.
  if (static_cast<double>(now) - lastTimeCoinCollected < static_cast<double>(self->timeBetween1Coin) - 1e-5)
    IncCoinPitch();
  else
    ResetCoinPitch();
  // Updated for each coin, so the gap is measured from the previous coin and not from the start of
  // the streak. With 0.2 s allowed, coins at 1.0, 1.15 and 1.3 s keep the pitch rising.
  lastTimeCoinCollected = now;
  // A coin with its own clip sounds at the base pitch and restarts the ramp: a standard coin right
  // after it plays at 1.05.
  if (clip) {
    ResetCoinPitch();
    self->FX->PlayOneShot(clip);
  } else {
    self->FX->PlayOneShot(self->CoinCollect);
  }
}

void AudioManager::IncCoinPitch() {
  AudioManager* self = getInstance();
  if (!self || !self->FX) return;
  // The limit is tested before the step, so rounding can carry the pitch slightly past maxPitch,
  // by less than one step.
  if (self->FX->pitch() < maxPitch) self->FX->setPitch(self->FX->pitch() + pitchStep);
}

void AudioManager::ResetCoinPitch() {
  AudioManager* self = getInstance();
  if (self && self->FX) self->FX->setPitch(resetPitch);
}

void AudioManager::GameOver() {
  AudioManager* self = getInstance();
  if (!self || !self->Music) return;
  self->Music->setPitch(0.8f);
  fadeMusic = true;
}

void AudioManager::update() {
  if (!fadeMusic || !Music) return;
  const float volume = SettingsController::musicVolume;
  if (Music->volume() <= volume * 0.1f) return;  // the floor: stays until the music is reset
  const float dt = engine().clock().deltaTime();
  // The volume falls by a sixth of its full scaled value per second. With a base of 1 and a
  // setting of 0.5 it goes from 0.5 to the floor of 0.05 in about 5.4 s, while the pitch sinks
  // from 0.8 to about 0.665.
  Music->setVolume(Music->volume() + (startMusicVol / -6.0f) * dt * volume);
  Music->setPitch(Music->pitch() + dt * -0.025f);
}

void AudioManager::ResetMusic() {
  AudioManager* self = getInstance();
  if (!self || !self->Music) return;
  auto& music = *self->Music;
  if (!self->playMusic) {
    music.setVolume(0);
    return;
  }
  // Left set, the flag would make update fade the restarted music again.
  fadeMusic = false;
  music.setPitch(1);
  music.setVolume(self->startMusicVol * SettingsController::musicVolume);
  music.setTime(musicResetPoint);
  music.setClip(currentClip);
  music.Play();
}

// A given clip wins, then the level's own song if it asks for a change. Otherwise the music plays
// on and only its position is noted.
void AudioManager::SetMusic(platform::ClipRef clip) {
  AudioManager* self = getInstance();
  if (!self) return;
  if (clip) {
    musicResetPoint = 0;
    currentClip = std::move(clip);
    ResetMusic();
    return;
  }
  LevelManager* level = LevelManager::getInstance();
  if (level && level->changeSong) {
    musicResetPoint = 0;
    currentClip = level->bgMusic;
    ResetMusic();
  } else if (self->Music) {
    musicResetPoint = static_cast<float>(self->Music->time());  // a later reset resumes from here
  }
}

void AudioManager::PauseMusic() {
  AudioManager* self = getInstance();
  if (self && self->Music) self->Music->Pause();
}

}  // namespace game
