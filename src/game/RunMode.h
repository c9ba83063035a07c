#pragma once
#include <string>

namespace game {

// What kind of run the level flow is playing. The main game has lives, a game over and takes the
// device records; practice plays one level of the level map with no game over and keeps only that
// level's best; my level plays a level of the player's own, with no game over and nothing kept. Every
// rule that differs between them asks the one value of the run in progress, RunMode::current().
class RunMode {
 public:
  enum class Kind { Main, Practice, MyLevel };

  static RunMode mainGame();
  static RunMode practice();
  // A level of the player's own; finishing or leaving it goes back to `returnScene`.
  static RunMode myLevel(std::string returnScene);

  Kind kind() const { return kind_; }
  bool isPractice() const { return kind_ == Kind::Practice; }
  // "highscore" and "highlvl" are taken: a main game played at full speed throughout.
  bool takesRecords() const { return kind_ == Kind::Main && !assisted_; }
  // Deaths cost lives and the last one ends the game: the main game only.
  bool hasGameOver() const { return kind_ == Kind::Main; }
  // A completed level's badge and coins are kept for the level map (not of a level of one's own).
  bool keepsLevelBests() const { return kind_ != Kind::MyLevel; }
  // A completed level leads on to the next one: the main game only; other runs go back.
  bool leadsToNextLevel() const { return kind_ == Kind::Main; }
  // The scene a finished or abandoned run goes back to, and the label of the button that goes there.
  const std::string& returnScene() const { return returnScene_; }
  const char* returnLabel() const;
  // A template the level flow places in every level of the run (practice: what records the run and
  // draws the level's best as a ghost); empty for none.
  const std::string& levelKit() const { return levelKit_; }
  // Played below full speed at some moment since the run started (the assist speed): such a run is
  // marked and takes no records of the main game, even after the speed is back at 100 %.
  bool assisted() const { return assisted_; }
  void noteSpeed(float assistFactor) {
    if (assistFactor < 1) assisted_ = true;
  }
  // The mode's name in traces: "main", "practice" or "myLevel".
  const char* name() const;

  // The run in progress, process-wide: a main game until a run of another kind starts.
  static RunMode& current();
  // A run starts at the assist speed of the moment.
  static void start(RunMode mode);

 private:
  RunMode(Kind kind, std::string returnScene, std::string levelKit = {})
      : kind_(kind), returnScene_(std::move(returnScene)), levelKit_(std::move(levelKit)) {}

  Kind kind_;
  std::string returnScene_;
  std::string levelKit_;
  bool assisted_ = false;
};

}  // namespace game
