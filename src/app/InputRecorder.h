#pragma once
#include <filesystem>

#include "platform/headless/InputCapture.h"
#include "platform/headless/InputScript.h"

namespace platform {
class Engine;
}

namespace app {

// Records what a run's back end feeds into the engine's input (`--record FILE`), stamped with the
// frame it is fed for, and writes it as an input file that starts the same game again: the scene,
// the seed, the frames run and the size of the view pointer positions are in.
class InputRecorder {
 public:
  // Listens from now on. Throws OutputFailure when `file` could not be written.
  InputRecorder(platform::Engine& engine, std::filesystem::path file, platform::InputScript::Header header);

  // Writes the file with the frames run so far; throws OutputFailure when it cannot.
  void save();

 private:
  std::filesystem::path file_;
  platform::InputScript::Header header_;
  platform::InputCapture capture_;
};

}  // namespace app
