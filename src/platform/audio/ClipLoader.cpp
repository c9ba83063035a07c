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
  return AudioClip(std::move(name), renderRecipe(parseSoundRecipe(text, fileLabel)));
}

}  // namespace platform::audio
