#pragma once
#include <memory>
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
// Where a process cannot fork (a browser) the same search runs in this process a slice at a time,
// each call of poll() giving it a few milliseconds, in games of its own (SeparateGame). A new start
// stops the proof that runs.
class BackgroundProof {
 public:
  // How long a slice runs at the most, past which it stops at its next place to stop (a trial's end).
  static constexpr double kSliceSeconds = 0.004;

  BackgroundProof(const platform::ComponentRegistry& registry, platform::ContentLibrary& content);
  ~BackgroundProof();
  BackgroundProof(const BackgroundProof&) = delete;
  BackgroundProof& operator=(const BackgroundProof&) = delete;

  void start(const std::string& scene, const std::string& text);
  void cancel();
  bool running() const { return child_ > 0 || sliced_; }
  // Runs the proofs in slices in this process also where the process can fork (tests compare the two).
  void runInSlices(bool slices) { slices_ = slices; }
  bool inSlices() const { return slices_; }
  // Called once a frame: the answer, once it has come. Never waits, unless answers are awaited.
  std::optional<ProofAnswer> poll();
  // A run that must play the same every time (headless, a screenshot) waits for each answer at the end
  // of the frame after the one that asked, rather than taking it whenever it comes.
  void awaitAnswers(bool wait) { awaits_ = wait; }

 private:
  void reapFinished();
  std::optional<ProofAnswer> pollChild();
  std::optional<ProofAnswer> pollSlices();
  struct Sliced;

  const platform::ComponentRegistry& registry_;
  platform::ContentLibrary& content_;
  pid_t child_ = -1;
  int answerFd_ = -1;
  std::string received_;
  bool awaits_ = false;
  bool slices_;
  std::unique_ptr<Sliced> sliced_;
  std::vector<pid_t> stopped_;  // children told to stop, not yet gone
};

}  // namespace checker
