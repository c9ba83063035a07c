/*
 * Hands out shared skeletons by name, reading a file only when the name is not in the map yet. A
 * load that throws leaves the map unchanged, so the next request for that name tries the file
 * again.
 */
#include "platform/animation/SkeletonLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"

namespace platform::animation {

bool SkeletonLibrary::isSkeletonName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    // The cast is needed because isalnum is undefined for negative char values. Dots and slashes
    // fail the test.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::get(std::string_view name) {
  // Names in the map passed the check below when they were first loaded, so a hit can skip it.
  if (auto found = loaded_.find(name); found != loaded_.end()) return found->second;
  if (!isSkeletonName(name)) {
    ContentProblem problem;
    problem.file = folder_.string();
    problem.expected = "a skeleton name of 1 to 64 letters, digits, '_' or '-'";
    problem.found = describeJson(nlohmann::json(std::string(name)));
    throw ContentFailure({problem});
  }
  auto skeleton = std::make_shared<const SkeletonData>(SkeletonData::load(folder_ / fmt::format("{}.json", name)));
  loaded_.emplace(std::string(name), skeleton);
  return skeleton;
}

}  // namespace platform::animation
