#pragma once
#include <string>
#include <vector>

namespace platform::audio {

// A sound recipe as read from content/sounds/NAME.json, checked and ready to render.
// docs/sound-recipes.md describes the file format for level builders.

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Times in seconds; sustain is a level from 0 to 1.
struct Envelope {
  double attack = 0.005;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.02;
};

// One entry of a voice's note list; a rest has frequency 0.
struct Note {
  double frequency = 0.0;
  double beats = 1.0;
};

struct RecipeVoice {
  Wave wave = Wave::Sine;
  double volume = 1.0;
  double start = 0.0;    // seconds of silence before the voice begins
  double duty = 0.5;     // share of the cycle a square wave spends high
  double lowpass = 0.0;  // cut-off in Hz; 0 leaves the voice unfiltered
  unsigned seed = 1;     // noise pattern
  Envelope envelope;

  // A voice plays either one tone ...
  double frequency = 0.0;  // Hz; for noise, how often it picks a new value (0: every sample)
  double slideTo = 0.0;    // Hz reached at the end of `duration`; 0 keeps the pitch
  double duration = 0.0;   // seconds held before the release

  // ... or a list of notes at the recipe's tempo.
  std::vector<Note> notes;
  double gate = 1.0;  // share of each note's length that is held before its release

  bool playsNotes() const { return !notes.empty(); }
};

struct SoundRecipe {
  double volume = 1.0;
  double tempo = 0.0;     // beats per minute; needed when a voice plays notes
  double length = 0.0;    // seconds; 0 lasts until the last voice has faded out
  bool loopable = false;  // sound ringing past `length` is folded onto the start
  std::vector<RecipeVoice> voices;
};

// Longest clip a recipe may make; keeps a typing slip from filling memory.
inline constexpr double kMaxRecipeSeconds = 120.0;

// When the voice has fallen silent, in seconds from the start of the clip (release included).
double soundingEnd(const RecipeVoice& voice, double tempo);

// How long the rendered clip is: the recipe's length, or until the last voice has fallen silent.
double clipLength(const SoundRecipe& recipe);

// Reads and checks the recipe text. Throws platform::ContentFailure listing every problem found,
// each naming `fileLabel`, the place in the file, the field, what was expected and what was found.
SoundRecipe parseSoundRecipe(const std::string& text, const std::string& fileLabel);

}  // namespace platform::audio
