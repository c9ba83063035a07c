/*
 * Finds sounds by name and loads those not yet known from the recipes in a folder. get() loads a
 * single recipe and leaves its samples for later, while loadAll() gathers the remaining recipes,
 * renders them on several threads and then stores the results. The worker threads touch only their
 * own Render slots; clips_ belongs to the calling thread and has no lock, so calls on one library
 * must not overlap.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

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
  // The empty name needs its own test because all_of accepts an empty range. The cast is there
  // because isalnum must not be given a negative value, which a non-ASCII char can be.
  return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// One recipe's job and its outcome. The clip is optional because AudioClip has no default
// constructor; the error carries a failure from a worker back to the calling thread.
struct Render {
  std::filesystem::path file;
  std::string name;
  std::optional<AudioClip> clip;
  std::exception_ptr error;
};

// Recipes are independent, so they render side by side on the machine's cores; the music would
// dominate start-up otherwise.
void renderSideBySide(std::vector<Render>& renders) {
  // Hands out each index once, so no two threads write to the same slot. The vector must not grow
  // or shrink meanwhile.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < renders.size(); i = next++) {
      try {
        renders[i].clip.emplace(loadClip(renders[i].file));
        renders[i].clip->samples();  // made here, side by side, rather than when first played
      } catch (...) {
        // An exception that left a thread's function would end the program, so loadAll() rethrows
        // it later.
        renders[i].error = std::current_exception();
      }
    }
  };
  // The calling thread counts as one helper: 3 recipes on 8 cores start 2 threads. If the core
  // count is unknown (0), the calling thread does all the work.
  const std::size_t helpers = std::min<std::size_t>(std::thread::hardware_concurrency(), renders.size());
  std::vector<std::jthread> workers;
  for (std::size_t i = 1; i < helpers; ++i) workers.emplace_back(work);
  // On return the jthreads join before `work` and `next` go away, so every slot is finished when
  // the caller reads it.
  work();
}

}  // namespace

ClipLibrary::ClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::shared_ptr<const AudioClip> ClipLibrary::get(const std::string& name) {
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  if (!isPlainName(name))
    throw ContentFailure({problemWith(folder_.string(), "a sound name made of letters, digits, \"_\" and \"-\"",
                                      describeJson(nlohmann::json(name)), "")});
  // A failure throws before anything is stored, so the next call for this name tries again.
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
  // Directory order is unspecified; sorting keeps the problem list in a stable order.
  std::sort(recipes.begin(), recipes.end());

  std::vector<ContentProblem> problems;
  std::vector<Render> renders;
  for (const auto& recipe : recipes) {
    std::string name = recipe.stem().string();
    // Clips already handed out stay the ones in use.
    if (clips_.contains(name)) continue;
    if (isPlainName(name))
      renders.push_back({recipe, std::move(name), std::nullopt, nullptr});
    else
      problems.push_back(problemWith(recipe.string(), "a file name made of letters, digits, \"_\" and \"-\"", "",
                                     "this recipe can never be asked for by name"));
  }
  renderSideBySide(renders);
  for (Render& render : renders) {
    if (render.clip) {
      clips_.emplace(render.name, std::make_shared<const AudioClip>(std::move(*render.clip)));
      continue;
    }
    try {
      // Rethrowing is how the stored exception's problem list is reached.
      std::rethrow_exception(render.error);
    } catch (const ContentFailure& failure) {
      problems.insert(problems.end(), failure.problems().begin(), failure.problems().end());
    }
  }
  // Thrown only now, when the good clips are already stored.
  if (!problems.empty()) throw ContentFailure(std::move(problems));
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace platform::audio
