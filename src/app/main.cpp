// Leapway: builds the game from the command line and runs it.
#include "app/GameApp.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  app::Options options;
  if (auto exitStatus = app::parseCommandLine(argc, argv, options)) return *exitStatus;
  app::GameApp game(std::move(options));
  return game.run();
}
