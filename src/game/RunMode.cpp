/*
 * Builds the three kinds of run and holds the one in progress, which start() replaces as a whole
 * and the level flow consults through current().
 */
#include "game/RunMode.h"

#include "game/AssistSpeed.h"
#include "platform/ProcessWide.h"

namespace game {

RunMode RunMode::mainGame() { return RunMode(Kind::Main, "MainMenu"); }

RunMode RunMode::practice() { return RunMode(Kind::Practice, "LevelMap", "PracticeKit"); }

RunMode RunMode::myLevel(std::string returnScene) { return RunMode(Kind::MyLevel, std::move(returnScene)); }

const char* RunMode::name() const {
  switch (kind_) {
    case Kind::Practice: return "practice";
    case Kind::MyLevel: return "myLevel";
    case Kind::Main: break;
  }
  return "main";
}

const char* RunMode::returnLabel() const {
  switch (kind_) {
    case Kind::Practice: return "Level Map";
    case Kind::MyLevel: return "Back";
    case Kind::Main: break;
  }
  return "Home";
}

void RunMode::start(RunMode mode) {
  current() = std::move(mode);
  // Must follow the assignment, so that the mark lands on the new run: a factor of 0.8 sets
  // assisted_, and 1 leaves it clear.
  current().noteSpeed(AssistSpeed::factor());
}

RunMode& RunMode::current() {
  static RunMode run = mainGame();
  static const platform::ProcessWide processWide{run};
  return run;
}

}  // namespace game
