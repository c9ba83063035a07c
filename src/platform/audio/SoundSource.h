#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Recycler.h"
#include "platform/audio/AudioClip.h"

namespace platform::audio {

struct MixerCore;

// A place sounds come from, made by Mixer::createSource and held by the game. It has one main
// voice (clip, position, loop, delayed start) and any number of overlapping one-shots.
// Every call is safe while the audio thread mixes. Its memory comes from the recycler: every copy of
// a template with a sound (a splash, a shot) makes one.
class SoundSource : public Recycled {
 public:
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;
  ~SoundSource();

  std::shared_ptr<const AudioClip> clip() const;
  // Stops the main voice. Its position goes back to 0, unless setTime() set it since the voice last
  // moved, so `setTime(t); setClip(music); play();` starts the music at t.
  void setClip(std::shared_ptr<const AudioClip> clip);

  float volume() const;
  void setVolume(float volume);  // clamped to 0..1
  float pitch() const;
  // Playback rate: 2 is twice as fast and an octave up, 0.8 slower and lower. Applies at once to
  // the main voice; a one-shot keeps the pitch it started with. Clamped to kMinPitch..kMaxPitch.
  void setPitch(float pitch);
  bool loop() const;
  void setLoop(bool loop);
  // A disabled source is silent and ignores play calls; disabling stops it.
  bool enabled() const;
  void setEnabled(bool enabled);

  // Plays the main voice from its current position (also resuming after pause()).
  void play();
  // Like play(), after `seconds` of silence.
  void playDelayed(double seconds);
  // Plays `clip` once as an extra voice, at the source's volume (times `volumeScale`) and at the
  // source's pitch of this moment, which later pitch changes leave alone.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Makes a clip this source will play as a one-shot ready now, while a sound device plays, so that its
  // first play is heard from its start (a clip is otherwise made when it is first played).
  void prepare(const std::shared_ptr<const AudioClip>& clip) const;
  // Holds every voice where it is, delayed starts included; unPause() or play() carries on.
  // One-shots started while paused wait for it too. Does nothing to a source that is not playing.
  void pause();
  void unPause();
  // Silences every voice and puts the main voice back to position 0.
  void stop();

  // True while the main voice plays or waits for its delayed start; false when paused.
  bool isPlaying() const;
  // Play position of the main voice in seconds.
  double time() const;
  void setTime(double seconds);

  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 16.0f;

 private:
  friend class Mixer;
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    float volumeScale = 1;
    float pitch = 1;  // a one-shot's own; the main voice follows the source's
    bool active = false;
  };

  explicit SoundSource(std::shared_ptr<MixerCore> core);
  // Called with the mixer's lock held. Adds into `stereo` (null when nothing is heard).
  void render(float* stereo, int frames);
  void renderMain(float* stereo, int frames);
  bool renderVoice(Voice& voice, bool loop, float pitch, float* stereo, int from, int to) const;
  void stopLocked();
  bool anyOneShotActive() const;
  // Neither the main voice nor a one-shot has anything left to play (paused or not).
  bool silentLocked() const { return !playing_ && !anyOneShotActive(); }
  // Puts the source among those a mix visits, in its place.
  void startSoundingLocked();

  std::shared_ptr<MixerCore> core_;
  Voice main_;
  std::vector<Voice, Recycling<Voice>> oneShots_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool enabled_ = true;
  bool playing_ = false;
  bool paused_ = false;
  long long delayFrames_ = 0;
  bool positionSetByGame_ = false;
  std::uint64_t order_ = 0;  // among the mixer's sources, by when it was made
  bool sounding_ = false;     // in MixerCore::sounding
};

}  // namespace platform::audio
