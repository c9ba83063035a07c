#include "platform/audio/AudioClip.h"

#include <utility>

namespace platform::audio {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

}  // namespace platform::audio
