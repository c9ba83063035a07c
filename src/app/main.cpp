// Leapway: builds the game from the command line and runs it.
#include <cstdio>
#include <exception>

#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  // The game's runs guard themselves; this is for what comes before them and after.
  try {
    app::Options options;
    if (auto exitStatus = app::parseCommandLine(argc, argv, options)) return *exitStatus;
    app::GameApp game(std::move(options));
    return game.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "leapway: stopped by an unexpected error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "leapway: stopped by an unexpected error\n");
  }
  return 2;
}
