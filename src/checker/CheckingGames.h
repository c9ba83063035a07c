#pragma once
#include <cstdint>
#include <memory>

namespace platform {
class ComponentRegistry;
class ContentLibrary;
class Engine;
}  // namespace platform

namespace checker {

// Fresh headless games for the checker's runs of a level: each one a new engine over the content,
// seeded, with the game's process-wide state as a freshly started program has it, the jump keys of
// the content's input.json and its build settings. Making the next game ends the last.
class CheckingGames {
 public:
  CheckingGames(const platform::ComponentRegistry& registry, platform::ContentLibrary& content)
      : registry_(registry), content_(content) {}
  ~CheckingGames();

  platform::Engine& newGame(std::uint64_t seed);

 private:
  const platform::ComponentRegistry& registry_;
  platform::ContentLibrary& content_;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace checker
