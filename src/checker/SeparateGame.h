#pragma once
#include <cstdint>
#include <memory>

#include "platform/ProcessWide.h"

namespace platform {
class ComponentRegistry;
class ContentLibrary;
class Engine;
}  // namespace platform

namespace checker {

// A headless game of its own inside a process that plays others beside it, where a process cannot
// fork (a browser): its own engine, and its own copy of every process-wide value of the game
// (platform::ProcessWide::World), put in place only while the game is played from inside an Inside
// scope. It starts as a fresh program would, seeded, with the content's jump keys and build settings.
class SeparateGame {
 public:
  SeparateGame(const platform::ComponentRegistry& registry, platform::ContentLibrary& content, std::uint64_t seed);
  ~SeparateGame();
  SeparateGame(const SeparateGame&) = delete;
  SeparateGame& operator=(const SeparateGame&) = delete;

  platform::Engine& engine() { return *engine_; }

  // While it lasts the game's values are in place and its engine is the current one; a scope inside
  // another steps in only once. A null game gives a scope that does nothing.
  class Inside {
   public:
    explicit Inside(SeparateGame* game);
    ~Inside();
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

   private:
    SeparateGame* game_;
    std::unique_ptr<struct CurrentEngine> current_;
  };

 private:
  platform::ProcessWide::World world_;
  std::unique_ptr<platform::Engine> engine_;
  int depth_ = 0;
};

}  // namespace checker
