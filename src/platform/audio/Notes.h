#pragma once
#include <optional>
#include <string_view>

namespace platform::audio {

// Frequency in Hz of a note name such as "C5", "A#3" or "Bb4" (equal temperament, A4 = 440 Hz,
// octaves 0 to 8, each starting at C). Nothing when the text is not a note name.
std::optional<double> noteFrequency(std::string_view name);

}  // namespace platform::audio
