#pragma once
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "checker/ProofAnswer.h"

namespace platform {
class ComponentRegistry;
class ContentLibrary;
}  // namespace platform

namespace checker {

// The level checker's proof of one level given as a scene's text (seed 1), played to its end: what
// the editor shows. Runs where it is called, with trials in forked copies as --check-level does.
ProofAnswer proveLevel(const platform::ComponentRegistry& registry, platform::ContentLibrary& content, const std::string& scene,
                       const std::string& text);

// A proof that runs beside the game and never holds it up. On the desktop it runs in a child process,
// a copy of the game forked with the level's text (a second engine cannot run on a thread of its
// own: the game's progress state is one per process), which sends its answer back through a pipe.
// A new start stops the proof that runs.
class BackgroundProof {
 public:
  BackgroundProof(const platform::ComponentRegistry& registry, platform::ContentLibrary& content)
      : registry_(registry), content_(content) {}
  ~BackgroundProof();
  BackgroundProof(const BackgroundProof&) = delete;
  BackgroundProof& operator=(const BackgroundProof&) = delete;

  void start(const std::string& scene, const std::string& text);
  void cancel();
  bool running() const { return child_ > 0; }
  // Called once a frame: the answer, once it has come; never waits.
  std::optional<ProofAnswer> poll();

 private:
  void reapFinished();

  const platform::ComponentRegistry& registry_;
  platform::ContentLibrary& content_;
  pid_t child_ = -1;
  int answerFd_ = -1;
  std::string received_;
  std::vector<pid_t> stopped_;  // children told to stop, not yet gone
};

}  // namespace checker
