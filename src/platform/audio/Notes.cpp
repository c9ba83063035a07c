/*
 * Turns a note name into a frequency by counting semitones up from C, shifting by the octave and
 * scaling from A4; malformed text gives an empty result.
 */
#include "platform/audio/Notes.h"

#include <cctype>
#include <cmath>

namespace platform::audio {

namespace {

std::optional<int> semitoneOfLetter(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<double> noteFrequency(std::string_view name) {
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  const auto letter = semitoneOfLetter(name[0]);
  if (!letter) return std::nullopt;
  int semitone = *letter;
  std::size_t next = 1;
  if (name.size() == 3) {
    if (name[1] == '#')
      semitone += 1;
    else if (name[1] == 'b')
      semitone -= 1;
    else
      return std::nullopt;
    next = 2;
  }
  const char octave = name[next];
  if (octave < '0' || octave > '8') return std::nullopt;
  // "A4" gives 12 * 5 + 9 = 69, exactly 440 Hz. An accidental may step over the octave's edge:
  // "Cb4" gives 59, the same as "B3".
  const int midi = 12 * (octave - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace platform::audio
