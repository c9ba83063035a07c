#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/audio/ClipLoader.h"
#include "platform/content/ContentError.h"

namespace platform::audio {

namespace {

constexpr std::size_t kMaxNameLength = 64;

ContentProblem problemWith(std::string file, std::string expected, std::string found, std::string note) {
  ContentProblem problem;
  problem.file = std::move(file);
  problem.expected = std::move(expected);
  problem.found = std::move(found);
  problem.note = std::move(note);
  return problem;
}

// Names come from level files; keeping them to plain words means they can never reach outside
// the sounds folder.
bool isPlainName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

}  // namespace

ClipLibrary::ClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<const AudioClip> ClipLibrary::get(const std::string& name) {
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  if (!isPlainName(name))
    throw ContentFailure({problemWith(folder_.string(), "a sound name made of letters, digits, \"_\" and \"-\"",
                                      describeJson(nlohmann::json(name)), "")});
  auto clip = std::make_shared<const AudioClip>(loadClip(folder_ / (name + ".json")));
  clips_.emplace(name, clip);
  return clip;
}

void ClipLibrary::loadAll() {
  std::error_code error;
  std::vector<std::filesystem::path> recipes;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
    if (entry.path().extension() == ".json") recipes.push_back(entry.path());
  if (error)
    throw ContentFailure(
        {problemWith(folder_.string(), "", "", "the sounds folder cannot be read: " + error.message())});
  std::sort(recipes.begin(), recipes.end());

  // Recipes are independent, so they render side by side; the music dominates start-up otherwise.
  std::vector<ContentProblem> problems;
  std::vector<std::pair<std::string, std::future<AudioClip>>> renders;
  for (const auto& recipe : recipes) {
    std::string name = recipe.stem().string();
    if (clips_.contains(name)) continue;
    if (!isPlainName(name)) {
      problems.push_back(problemWith(recipe.string(), "a file name made of letters, digits, \"_\" and \"-\"", "",
                                     "this recipe can never be asked for by name"));
      continue;
    }
    renders.emplace_back(std::move(name), std::async(std::launch::async, [recipe] { return loadClip(recipe); }));
  }
  for (auto& [name, render] : renders) {
    try {
      clips_.emplace(name, std::make_shared<const AudioClip>(render.get()));
    } catch (const ContentFailure& failure) {
      problems.insert(problems.end(), failure.problems().begin(), failure.problems().end());
    }
  }
  if (!problems.empty()) throw ContentFailure(std::move(problems));
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace platform::audio
