/*
 * Turns recipe text into a checked SoundRecipe and works out how long its voices sound.
 * parseSoundRecipe parses the JSON, then hands it to a RecipeReader, which walks the recipe, its
 * voices and their notes. A value that fails its check is added to one shared problem list and a
 * default stands in for it, so reading can go on. The half-filled recipe this may leave never
 * reaches the caller, because a list that is not empty is thrown instead. soundingEnd serves both
 * the reader's length limit and clipLength.
 */
#include "platform/audio/SoundRecipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/audio/Notes.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"

namespace platform::audio {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxVoices = 16;
constexpr std::size_t kMaxNotes = 4096;
constexpr double kMaxNoteBeats = 64;

// These lists decide which fields are accepted and also supply the text of the "unknown field"
// message, so a newly read field has to be added here or recipes using it are refused.
constexpr std::array kRecipeFields{"comment", "volume", "tempo", "length", "lengthBeats", "loopable", "voices"};
constexpr std::array kVoiceFields{"comment",  "wave",      "volume",  "start",    "duty",  "lowpass", "seed",
                                  "envelope", "frequency", "slideTo", "duration", "notes", "gate"};
constexpr std::array kEnvelopeFields{"attack", "decay", "sustain", "release"};

// The names are matched exactly, including case. readWave spells out the same five in its message,
// so a new wave has to be added in both places.
constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves{{{"sine", Wave::Sine},
                                                                   {"square", Wave::Square},
                                                                   {"triangle", Wave::Triangle},
                                                                   {"saw", Wave::Saw},
                                                                   {"noise", Wave::Noise}}};

template <std::size_t N>
std::string quotedList(const std::array<const char*, N>& names) {
  std::string out;
  for (const char* name : names) out += fmt::format("{}\"{}\"", out.empty() ? "" : ", ", name);
  return out;
}

// Reads one recipe, noting every problem instead of stopping at the first, so a level builder
// sees the whole list at once.
class RecipeReader {
 public:
  explicit RecipeReader(std::string file) : file_(std::move(file)) {}

  // Reads the single fields first and checks how they depend on each other afterwards, when the
  // voices are known. The result is only meaningful while problems() is empty.
  SoundRecipe read(const json& root) {
    SoundRecipe recipe;
    if (!root.is_object()) {
      expect("", "", "an object holding the recipe's fields", describeJson(root));
      return recipe;
    }
    onlyKnownFields(root, "", kRecipeFields);
    comment(root, "");
    recipe.volume = number(root, "", "volume", 0, 1, "a volume").value_or(recipe.volume);
    // Kept as an optional beside recipe.tempo, so that the conversion of beats below runs only
    // with a tempo that passed its check and never divides by 0.
    const auto tempo = number(root, "", "tempo", 20, 400, "beats per minute");
    recipe.tempo = tempo.value_or(0);
    const auto length = number(root, "", "length", 0.001, kMaxRecipeSeconds, "a time in seconds");
    const auto lengthBeats = number(root, "", "lengthBeats", 0.001, 10000, "a number of beats");
    recipe.loopable = flag(root, "", "loopable").value_or(false);
    readVoices(root, recipe);

    if (length && lengthBeats) remark("", "lengthBeats", "give either \"length\" or \"lengthBeats\", not both");
    if (length) recipe.length = *length;
    // Beats become seconds here: 8 beats at tempo 120 give 8 * 60 / 120 = 4 seconds.
    if (lengthBeats && tempo) recipe.length = *lengthBeats * 60.0 / *tempo;
    // Asks whether the field is present, not whether it was valid: a tempo out of range has
    // already been noted by number() and should not be reported as missing too.
    if (root.contains("lengthBeats") && !root.contains("tempo"))
      expect("", "tempo", "the tempo in beats per minute, since \"lengthBeats\" counts beats", "no tempo");
    if (recipe.loopable && !root.contains("length") && !root.contains("lengthBeats"))
      expect("", "loopable", "a \"length\" or \"lengthBeats\" to say where the loop wraps", "neither");
    // readNoteVoice empties a note list that has a bad entry, so such a voice does not count here
    // and a missing tempo is reported only once its notes are right.
    const bool needsTempo =
        std::any_of(recipe.voices.begin(), recipe.voices.end(), [](const RecipeVoice& v) { return v.playsNotes(); });
    if (needsTempo && !root.contains("tempo"))
      expect("", "tempo", "the tempo in beats per minute, since a voice plays notes", "no tempo");
    // Must wait for a clean list: soundingEnd divides by the tempo, which is still 0 if it was
    // missing or refused.
    if (problems_.empty()) checkTotalLength(recipe);
    return recipe;
  }

  // `object` is the place in the file such as "voices[1].notes[3]"; empty for the recipe's own fields.
  void expect(std::string object, std::string field, std::string expected, std::string found) {
    ContentProblem problem;
    problem.object = std::move(object);
    problem.field = std::move(field);
    problem.expected = std::move(expected);
    problem.found = std::move(found);
    add(std::move(problem));
  }

  // For problems that a sentence explains better than an expected and found pair, such as two
  // fields that exclude each other; expect() is for a value that is missing or wrong.
  void remark(std::string object, std::string field, std::string note, std::string expected = {}) {
    ContentProblem problem;
    problem.object = std::move(object);
    problem.field = std::move(field);
    problem.note = std::move(note);
    problem.expected = std::move(expected);
    add(std::move(problem));
  }

  // Not const, so that parseSoundRecipe can move the list into the exception; the reader is
  // finished after that.
  std::vector<ContentProblem>& problems() { return problems_; }

 private:
  template <std::size_t N>
  void onlyKnownFields(const json& object, const std::string& where, const std::array<const char*, N>& known) {
    for (const auto& entry : object.items()) {
      const std::string& key = entry.key();  // a plain name: lambdas cannot take structured bindings in every compiler
      const bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
      if (!isKnown) remark(where, key, "unknown field", "one of the fields " + quotedList(known));
    }
  }

  void comment(const json& object, const std::string& where) {
    if (object.contains("comment") && !object["comment"].is_string())
      expect(where, "comment", "a text", describeJson(object["comment"]));
  }

  // A missing field gives nothing and is not a problem, so callers supply a default with value_or
  // and report required fields themselves. A wrong type or a value outside min to max, both ends
  // allowed, gives nothing as well but is noted, for example as "a volume from 0 to 1".
  std::optional<double> number(const json& object, const std::string& where, const char* field, double min, double max,
                               std::string_view what) {
    if (!object.contains(field)) return std::nullopt;
    const json& value = object[field];
    if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
      expect(where, field, fmt::format("{} from {} to {}", what, min, max), describeJson(value));
      return std::nullopt;
    }
    return value.get<double>();
  }

  std::optional<bool> flag(const json& object, const std::string& where, const char* field) {
    if (!object.contains(field)) return std::nullopt;
    if (!object[field].is_boolean()) {
      expect(where, field, "true or false", describeJson(object[field]));
      return std::nullopt;
    }
    return object[field].get<bool>();
  }

  // A pitch is written in Hz or as a note name.
  std::optional<double> pitch(const json& object, const std::string& where, const char* field) {
    if (!object.contains(field)) return std::nullopt;
    const json& value = object[field];
    if (value.is_string()) {
      if (auto hz = noteFrequency(value.get<std::string>())) return hz;
    } else if (value.is_number() && value.get<double>() >= 20 && value.get<double>() <= 20000) {
      return value.get<double>();
    }
    // Reached by a string that is no note name, a number out of range and other types alike, so
    // one message covers both ways of writing a pitch.
    expect(where, field, "a frequency in Hz from 20 to 20000 or a note name such as \"A4\" or \"C#5\"",
           describeJson(value));
    return std::nullopt;
  }

  void readVoices(const json& root, SoundRecipe& recipe) {
    if (!root.contains("voices")) {
      expect("", "voices", "a list of voices", "no voices");
      return;
    }
    const json& voices = root["voices"];
    if (!voices.is_array() || voices.empty() || voices.size() > kMaxVoices) {
      expect("", "voices", fmt::format("a list of 1 to {} voices", kMaxVoices), describeJson(voices));
      return;
    }
    // The default seed is the voice's place counted from 1, so two noise voices without a "seed"
    // get different patterns, yet the same file gives the same seeds each time. Moving a voice
    // within the list changes its default.
    for (std::size_t i = 0; i < voices.size(); ++i)
      recipe.voices.push_back(readVoice(voices[i], fmt::format("voices[{}]", i), static_cast<unsigned>(i + 1)));
  }

  RecipeVoice readVoice(const json& object, const std::string& where, unsigned defaultSeed) {
    RecipeVoice voice;
    voice.seed = defaultSeed;
    if (!object.is_object()) {
      expect(where, "", "an object describing the voice", describeJson(object));
      return voice;
    }
    onlyKnownFields(object, where, kVoiceFields);
    comment(object, where);
    // The wave has to be read before readWaveOptions and readToneVoice, which both look at
    // voice.wave to decide which fields are allowed or required.
    readWave(object, where, voice);
    voice.volume = number(object, where, "volume", 0, 1, "a volume").value_or(voice.volume);
    voice.start = number(object, where, "start", 0, kMaxRecipeSeconds, "a time in seconds").value_or(voice.start);
    voice.lowpass = number(object, where, "lowpass", 20, 20000, "a cut-off in Hz").value_or(voice.lowpass);
    // The longer path makes problems inside the envelope read as "voices[0].envelope". Without the
    // field the voice keeps the Envelope defaults, and an envelope that gives only some fields
    // keeps the defaults for the rest.
    if (object.contains("envelope")) voice.envelope = readEnvelope(object["envelope"], where + ".envelope");
    readWaveOptions(object, where, voice);
    if (object.contains("notes"))
      readNoteVoice(object, where, voice);
    else
      readToneVoice(object, where, voice);
    return voice;
  }

  void readWave(const json& object, const std::string& where, RecipeVoice& voice) {
    static const std::string expected = "one of \"sine\", \"square\", \"triangle\", \"saw\", \"noise\"";
    if (!object.contains("wave")) {
      expect(where, "wave", expected, "no wave");
      return;
    }
    const json& value = object["wave"];
    const auto match = std::find_if(kWaves.begin(), kWaves.end(), [&](const auto& entry) {
      return value.is_string() && value.get<std::string>() == entry.first;
    });
    if (match == kWaves.end()) {
      expect(where, "wave", expected, describeJson(value));
      return;
    }
    voice.wave = match->second;
  }

  // Options that only one kind of wave uses are refused on the others rather than ignored,
  // so nobody waits for an effect that never comes.
  void readWaveOptions(const json& object, const std::string& where, RecipeVoice& voice) {
    if (object.contains("duty")) {
      if (voice.wave != Wave::Square)
        remark(where, "duty", "only square waves have a duty");
      else
        voice.duty = number(object, where, "duty", 0.05, 0.95, "a share of the cycle").value_or(voice.duty);
    }
    if (object.contains("seed")) {
      // The range is checked as long long before the value is narrowed to unsigned, so a negative
      // seed is refused rather than wrapped to a large one.
      const json& value = object["seed"];
      if (voice.wave != Wave::Noise)
        remark(where, "seed", "only noise has a seed");
      else if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000000)
        expect(where, "seed", "a whole number from 0 to 1000000", describeJson(value));
      else
        voice.seed = value.get<unsigned>();
    }
  }

  Envelope readEnvelope(const json& object, const std::string& where) {
    Envelope envelope;
    if (!object.is_object()) {
      expect(where, "", "an object with \"attack\", \"decay\", \"sustain\" and \"release\"", describeJson(object));
      return envelope;
    }
    onlyKnownFields(object, where, kEnvelopeFields);
    envelope.attack = number(object, where, "attack", 0, 10, "a time in seconds").value_or(envelope.attack);
    envelope.decay = number(object, where, "decay", 0, 10, "a time in seconds").value_or(envelope.decay);
    envelope.sustain = number(object, where, "sustain", 0, 1, "a level").value_or(envelope.sustain);
    envelope.release = number(object, where, "release", 0, 10, "a time in seconds").value_or(envelope.release);
    return envelope;
  }

  // Reads a voice without "notes". A frequency is required except for noise, where 0 has its own
  // meaning; the duration is always required. For frequency and slideTo, 0 stands for "not given",
  // which cannot clash with a real pitch because pitch() accepts nothing below 20 Hz.
  void readToneVoice(const json& object, const std::string& where, RecipeVoice& voice) {
    if (object.contains("gate")) remark(where, "gate", "only a voice that plays notes has a gate");
    voice.frequency = pitch(object, where, "frequency").value_or(0);
    voice.slideTo = pitch(object, where, "slideTo").value_or(0);
    if (!object.contains("frequency") && voice.wave != Wave::Noise)
      expect(where, "frequency", "a frequency or note name (or a \"notes\" list)", "neither");
    if (object.contains("slideTo") && !object.contains("frequency"))
      remark(where, "slideTo", "a slide needs a \"frequency\" to start from");
    // number() stays silent about a missing field, so the absence is reported here and a bad value
    // by the next line; the two never report together.
    if (!object.contains("duration")) expect(where, "duration", "how long the tone is held, in seconds", "no duration");
    voice.duration = number(object, where, "duration", 0.001, kMaxRecipeSeconds, "a time in seconds").value_or(0);
  }

  void readNoteVoice(const json& object, const std::string& where, RecipeVoice& voice) {
    // Fields of a tone are noted but not read, so frequency, slideTo and duration keep their zeros
    // in a voice with notes.
    for (const char* toneField : {"frequency", "slideTo", "duration"})
      if (object.contains(toneField))
        remark(where, toneField, "a voice plays either a tone or a \"notes\" list, and this one has notes");
    voice.gate = number(object, where, "gate", 0.05, 1, "a share of each note").value_or(voice.gate);
    const json& notes = object["notes"];
    if (!notes.is_array() || notes.empty() || notes.size() > kMaxNotes) {
      expect(where, "notes", fmt::format("a list of 1 to {} notes", kMaxNotes), describeJson(notes));
      return;
    }
    for (std::size_t i = 0; i < notes.size(); ++i)
      if (auto note = readNote(notes[i], fmt::format("{}.notes[{}]", where, i))) voice.notes.push_back(*note);
    // Drops the whole list if even one note was refused. A shortened list would pull later notes
    // forward, since each starts where the one before it ends.
    if (voice.notes.size() != notes.size()) voice.notes.clear();
  }

  // Splits the text at the first colon into a name and an optional length: "A#3:0.5" is A#3 for
  // half a beat, and "C5" keeps the default of one beat. A rest, also written "-", leaves the
  // frequency at 0.
  std::optional<Note> readNote(const json& value, const std::string& where) {
    static const std::string expectedNote = "a note such as \"C5\", \"A#3:0.5\" or \"rest:2\"";
    if (!value.is_string()) {
      expect(where, "", expectedNote, describeJson(value));
      return std::nullopt;
    }
    const std::string text = value.get<std::string>();
    const std::string_view view(text);
    const auto colon = view.find(':');
    // Without a colon, `colon` is npos and substr takes the whole text as the name.
    const std::string_view name = view.substr(0, colon);
    Note note;
    if (name != "rest" && name != "-") {
      const auto hz = noteFrequency(name);
      if (!hz) {
        expect(where, "", expectedNote, describeJson(value));
        return std::nullopt;
      }
      note.frequency = *hz;
    }
    if (colon != std::string_view::npos) {
      const auto beats = parseBeats(view.substr(colon + 1));
      if (!beats) {
        expect(where, "",
               fmt::format("a length in beats after \":\", more than 0 and at most {}, such as \"0.5\" or \"1/3\"",
                           kMaxNoteBeats),
               describeJson(value));
        return std::nullopt;
      }
      note.beats = *beats;
    }
    return note;
  }

  // "0.5", "2" or a fraction such as "1/3" for triplets.
  static std::optional<double> parseBeats(std::string_view text) {
    const auto slash = text.find('/');
    auto readNumber = [](std::string_view part) -> std::optional<double> {
      double out = 0;
      const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
      // The number must use up the whole part: from_chars stops quietly at the first character it
      // cannot read, so without the comparison with the end "0.5x" would pass as 0.5. This also
      // refuses "1/2/4", whose divisor part is "2/4".
      if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
      return out;
    };
    auto beats = readNumber(text.substr(0, slash));
    if (beats && slash != std::string_view::npos) {
      const auto divisor = readNumber(text.substr(slash + 1));
      // A divisor that is missing, unreadable, zero or negative clears the result, so "1/0" is
      // refused without dividing. "1/3" gives about 0.333 beats.
      beats = divisor && *divisor > 0 ? std::optional(*beats / *divisor) : std::nullopt;
    }
    // Written as !(beats > 0) because from_chars also reads "nan", for which every comparison is
    // false; "inf" is caught by the upper limit.
    if (!beats || !(*beats > 0) || *beats > kMaxNoteBeats) return std::nullopt;
    return beats;
  }

  void checkTotalLength(const SoundRecipe& recipe) {
    double end = 0;
    for (std::size_t i = 0; i < recipe.voices.size(); ++i)
      end = std::max(end, soundingEnd(recipe.voices[i], recipe.tempo));
    // Checked even when "length" cuts the clip shorter: every voice is rendered in full (loops fold
    // their tails), so a runaway note list would otherwise stall start-up.
    if (end > kMaxRecipeSeconds)
      expect("", "voices", fmt::format("sound lasting at most {} seconds", kMaxRecipeSeconds),
             fmt::format("{:.1f} seconds", end));
  }

  // Both kinds of problem pass through here to be given the file's label, so callers name only the
  // place inside the file.
  void add(ContentProblem problem) {
    problem.file = file_;
    addProblem(problems_, std::move(problem));
  }

  std::string file_;
  std::vector<ContentProblem> problems_;
};

}  // namespace

// A voice with notes needs a tempo above 0. `beat` counts where the next note starts, and a note
// falls silent at its gated end plus the release. At tempo 120 with gate 1 and release 0.02, two
// one-beat notes end at 2 * 0.5 + 0.02 = 1.02 seconds.
double soundingEnd(const RecipeVoice& voice, double tempo) {
  if (!voice.playsNotes()) return voice.start + voice.duration + voice.envelope.release;
  const double secondsPerBeat = 60.0 / tempo;
  double beat = 0, end = 0;
  for (const Note& note : voice.notes) {
    // A rest has no release to ring out, but still moves `beat` on.
    if (note.frequency > 0)
      end = std::max(end, (beat + note.beats * voice.gate) * secondsPerBeat + voice.envelope.release);
    beat += note.beats;
  }
  // The larger of the two wins: the full length of the list counts even when a short gate or a
  // closing rest leaves its end silent, and a release ringing past the last beat counts as well.
  return voice.start + std::max(beat * secondsPerBeat, end);
}

// A given length wins even when voices ring on past it. Otherwise the latest voice decides, and a
// recipe with neither a length nor voices gives 0.
double clipLength(const SoundRecipe& recipe) {
  if (recipe.length > 0) return recipe.length;
  double end = 0;
  for (const RecipeVoice& voice : recipe.voices) end = std::max(end, soundingEnd(voice, recipe.tempo));
  return end;
}

SoundRecipe parseSoundRecipe(const std::string& text, const std::string& fileLabel) {
  RecipeReader reader(fileLabel);
  ParsedJson parsed = parseJsonText(text, true);
  if (!parsed.value) {
    // With no JSON value there is nothing to walk, so the syntax problem is thrown on its own.
    reader.remark("", "", parsed.message("the file is not valid JSON"));
    throw ContentFailure(std::move(reader.problems()));
  }
  // Noted before reading, so repeated fields appear in the same exception as the problems read()
  // finds. They refuse the recipe even if the value that was kept is valid.
  for (const auto& [place, key] : parsed.duplicates)
    reader.remark(place, key, "this field is given more than once; only one can be kept");
  SoundRecipe recipe = readingFile(fileLabel, [&] { return reader.read(*parsed.value); });
  if (!reader.problems().empty()) throw ContentFailure(std::move(reader.problems()));
  return recipe;
}

}  // namespace platform::audio
