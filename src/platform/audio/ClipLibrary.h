#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform::audio {

// The game's sounds by name: NAME is rendered from `folder`/NAME.json on first use and kept.
class ClipLibrary {
 public:
  explicit ClipLibrary(std::filesystem::path folder);

  // Throws platform::ContentFailure when the name is not a plain sound name (letters, digits, '_', '-'),
  // when there is no such recipe, or when the recipe is broken.
  std::shared_ptr<const AudioClip> get(const std::string& name);

  // Renders every recipe of the folder now, so that nothing is rendered during play. Good recipes are
  // kept even when others fail; the ContentFailure thrown then lists the problems of every broken one.
  void loadAll();

  // Names of the clips rendered so far, in order.
  std::vector<std::string> names() const;

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace platform::audio
