// Leapway: builds the game from the command line and runs it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  // The game's runs guard themselves; this is for what comes before them and after.
  try {
    app::Options options;
    if (auto exitStatus = app::parseCommandLine(argc, argv, options)) return *exitStatus;
    app::GameApp game(std::move(options));
    const int status = game.run();
    // What the run printed (a check's report, the component reference) may be going to a full disk:
    // a lost line is a failed run, not a silent success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "leapway: the standard output could not be written (%s)\n", std::strerror(errno));
      return status == 0 ? 1 : status;
    }
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "leapway: stopped by an unexpected error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "leapway: stopped by an unexpected error\n");
  }
  return 2;
}
