#include "platform/audio/ClipLoader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synth.h"
#include "platform/content/ContentError.h"

namespace platform::audio {

AudioClip loadClip(const std::filesystem::path& file) {
  std::error_code error;
  std::ifstream in;
  if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
  if (!in.is_open()) {
    ContentProblem problem;
    problem.file = file.string();
    problem.note = "the sound recipe cannot be read (missing or not a file)";
    throw ContentFailure({problem});
  }
  std::ostringstream text;
  text << in.rdbuf();
  return clipFromRecipe(text.str(), file.stem().string(), file.string());
}

AudioClip clipFromRecipe(const std::string& text, std::string name, const std::string& fileLabel) {
  // Checked now, played later: the samples are made when first needed.
  SoundRecipe recipe = parseSoundRecipe(text, fileLabel);
  const auto frames = static_cast<std::size_t>(std::ceil(clipLength(recipe) * kMixRate));
  return AudioClip(std::move(name), frames, [recipe = std::move(recipe)] { return renderRecipe(recipe); });
}

}  // namespace platform::audio
