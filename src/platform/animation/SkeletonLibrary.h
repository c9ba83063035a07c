#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/SkeletonData.h"

namespace platform::animation {

// The skeletons of one folder (content/skeletons), each loaded once and shared by every
// instance that uses it.
class SkeletonLibrary {
 public:
  explicit SkeletonLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Loads NAME.json from the folder the first time. Throws platform::ContentFailure when the
  // name is not a plain skeleton name (it comes from level files, so it must not reach outside
  // the folder) or when the file is missing or broken.
  std::shared_ptr<const SkeletonData> get(std::string_view name);

  // 1 to 64 letters, digits, '_' or '-'.
  static bool isSkeletonName(std::string_view name);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded_;
};

}  // namespace platform::animation
