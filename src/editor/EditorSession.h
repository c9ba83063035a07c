#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checker/ProofAnswer.h"
#include "editor/Edits.h"
#include "editor/History.h"
#include "editor/LevelDocument.h"
#include "editor/LevelFiles.h"
#include "editor/ViewMapping.h"
#include "platform/Engine.h"

namespace checker {
class BackgroundProof;
}

namespace editor {

// The editor's screen, and the scene a new level starts from.
inline constexpr const char* kEditorScene = "Editor";
inline constexpr const char* kNewLevelScene = "Editor-New-Level";

// The tools of the palette before its pieces: picking pieces one at a time, and several.
enum class Tool { Select, SelectSeveral, Piece };

// Everything the editor knows of the level being edited, kept across scene loads (the editor's
// screen gives way to the level while it is test-played, and comes back where it was): the document
// and its history, the view, the selection and tool, the deaths of the last test-play and the latest
// proof. One per engine, made on first use: EditorSession::of(engine).
class EditorSession : public platform::EngineSystem {
 public:
  static EditorSession& of(platform::Engine& engine);
  explicit EditorSession(platform::Engine& engine);
  ~EditorSession() override;
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  // Where saved levels live; the program sets it before the first scene (none: nothing is saved).
  void setLevelFiles(LevelFiles files) { files_ = std::move(files); }
  const LevelFiles& files() const { return files_; }

  // --- The level ---
  // A new level from kNewLevelScene, under a free name.
  void openNew();
  // A saved level. A file that does not load as a level is not opened: its problems are kept
  // (openProblems) and a new level is opened beside it, under another name, so the file is never
  // written over.
  bool openSaved(const std::string& name);
  // A level file of the player's (`fileName`, its text): saved among the levels, under its own name or,
  // where that is taken or cannot name a level, a free one, and opened. One that does not load is not
  // kept: its problems show and the level being edited stays.
  bool importLevel(const std::string& fileName, const std::string& text);
  // A level given as a document, under `name` (not saved yet).
  void open(LevelDocument doc, std::string name) { opened(std::move(doc), std::move(name), false); }
  bool hasLevel() const { return open_; }
  const std::vector<std::string>& openProblems() const { return openProblems_; }

  const std::string& levelName() const { return name_; }
  std::filesystem::path levelFile() const { return files_.available() ? files_.fileFor(name_) : std::filesystem::path(); }
  // The level as it is now is the one on disk.
  bool saved() const { return savedHash_ && *savedHash_ == textHash_; }

  const LevelDocument& doc() const { return doc_; }
  const History& history() const { return history_; }
  const Edits& edits() const { return edits_; }
  const std::string& text() const { return text_; }

  // Makes the proposed edit and keeps it to undo, or says why not. Returns the edit made, or null.
  const Edit* perform(const Proposal& proposal);
  const Edit* undo();
  const Edit* redo();

  // What is wrong with the level as it stands, for the editor to show (see levelProblems).
  const std::vector<std::string>& problems() const { return problems_; }

  // Writes the level to its file, atomically; says where, or why not. An unfinishable level is saved
  // too, and the message says so.
  bool save();

  // --- Messages ---
  void say(std::string message);
  const std::string& message() const { return message_; }
  // Seconds of real time since the message was said.
  double messageAge() const;

  // --- What the editor's screen keeps while the level is played ---
  ViewMapping view;
  std::vector<std::uint64_t> selection;
  Tool tool = Tool::Select;
  std::size_t pieceIndex = 0;  // the palette's piece while tool is Piece
  Point cursor{12, 1};         // where the controller and Enter place, select and play from
  Clipboard clipboard;

  // --- Test-play ---
  // Plays the level as it stands, from its start or with the runner put down at `fromX` (on the
  // highest ground there). The editor's screen comes back when the run ends or is left.
  void testPlay(std::optional<double> fromX);
  bool testPlaying() const { return testPlaying_; }
  // Back from the level to the editor's screen, where it was.
  void leaveTestPlay();
  // Where the runner died in the last test-play.
  const std::vector<Point>& deaths() const { return deaths_; }
  // Told by the editor's screen as it opens: a test-play that was going on is over.
  void editorShown();

  // --- Proof ---
  // The latest answer of the level checker, whether it is the level's as it stands now (false while
  // a newer proof runs: the last answer stays on show, marked out of date), and whether one runs.
  const std::optional<checker::ProofAnswer>& proof() const { return proof_; }
  bool proofCurrent() const { return proof_ && provedHash_ == textHash_; }
  bool proving() const;
  // See checker::BackgroundProof::awaitAnswers: for runs that must play the same every time.
  void awaitProofs(bool wait);

  void frameEnd() override;

 private:
  void opened(LevelDocument doc, std::string name, bool fromFile);
  void changed();
  void startProof();
  void markSavedLevel();
  std::optional<double> groundAt(double x) const;

  platform::Engine& engine_;
  LevelFiles files_;
  bool open_ = false;
  LevelDocument doc_;
  History history_;
  Edits edits_;
  std::string name_;
  std::string text_;
  std::size_t textHash_ = 0;
  std::optional<std::size_t> savedHash_;
  bool openedFromFile_ = false;
  std::vector<std::string> openProblems_;
  std::vector<std::string> problems_;
  std::string message_;
  double messageAt_ = 0;
  bool testPlaying_ = false;
  bool runnerDead_ = false;
  std::vector<Point> deaths_;
  std::unique_ptr<checker::BackgroundProof> prover_;
  std::optional<checker::ProofAnswer> proof_;
  std::size_t provedHash_ = 0, provingHash_ = 0;
  bool awaitProofs_ = false;
  int framesSinceProof_ = 0;  // frames since the latest proof was started
};

}  // namespace editor
