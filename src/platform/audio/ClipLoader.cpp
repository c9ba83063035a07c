/*
 * Turns a recipe, from a file or as text, into a clip whose length is fixed at once and whose
 * samples are rendered on demand.
 */
#include "platform/audio/ClipLoader.h"

#include "platform/audio/SoundRecipe.h"
#include "platform/audio/Synth.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"

namespace platform::audio {

AudioClip loadClip(const std::filesystem::path& file) {
  FileText read = readWholeFile(file);
  if (!read.error.empty()) {
    ContentProblem problem;
    problem.file = file.string();
    problem.note = "the sound recipe cannot be read: " + read.error;
    throw ContentFailure({problem});
  }
  return clipFromRecipe(read.text, file.stem().string(), file.string());
}

AudioClip clipFromRecipe(const std::string& text, std::string name, const std::string& fileLabel) {
  // Checked now, played later: the samples are made when first needed.
  SoundRecipe recipe = parseSoundRecipe(text, fileLabel);
  // Worked out before the recipe moves into the lambda. A partial frame rounds up: 0.1001 s is
  // 4414.41 frames, so 4415.
  const auto frames = static_cast<std::size_t>(std::ceil(clipLength(recipe) * kMixRate));
  return AudioClip(std::move(name), frames, [recipe = std::move(recipe)] { return renderRecipe(recipe); });
}

}  // namespace platform::audio
