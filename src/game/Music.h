#pragma once

namespace game {

// What a level asks of the music, which is played above the game (src/audio/): registering the audio
// components puts the music's operation here (registerAudioComponents), so the level manager does not
// name the audio manager. Until then the call does nothing, as without an audio manager in the scene.
// The call is wiring, the same for the whole process, so no reset lists it.
struct MusicCalls {
  // The level's own music when it has one (`changeSong`), or else the music playing goes on.
  void (*levelStarts)() = [] {};
};
inline MusicCalls music;

}  // namespace game
