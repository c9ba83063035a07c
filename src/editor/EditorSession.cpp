#include "editor/EditorSession.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "checker/BackgroundProof.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/RunMode.h"
#include "platform/Input.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "player/PlayerMovement.h"

namespace editor {

namespace {

// A level opens with the middle of the view this far right of and above its start sign.
constexpr double kViewAheadOfStart = 9, kViewAboveStart = 3;
// Frames a run that waits for proofs lets the level stand unchanged before it waits.
constexpr int kFramesBeforeAwaitingAProof = 10;
// Keys and buttons that leave a test-play for the editor at once.
constexpr platform::KeyCode kBackToEditorKey = 'e';

std::size_t hashOf(const std::string& text) { return std::hash<std::string>{}(text); }

// The widths of the ground templates, by name.
std::optional<double> groundWidth(const Json& object) {
  const auto ground = groundOf(object.value("template", ""));
  return ground ? std::optional<double>(ground->width) : std::nullopt;
}

}  // namespace

EditorSession& EditorSession::of(platform::Engine& engine) { return engine.extension<EditorSession>(); }

EditorSession::EditorSession(platform::Engine& engine)
    : engine_(engine),
      edits_([&engine](const std::string& templ) -> std::size_t {
        try {
          return engine.content().templ(templ)->objectCount;
        } catch (const std::exception&) {
          return 1;  // a missing template is the content checker's to report
        }
      }),
      prover_(std::make_unique<checker::BackgroundProof>(engine.registry(), engine.content())) {}

EditorSession::~EditorSession() = default;

void EditorSession::openNew() {
  const auto file = engine_.content().fileFor("scenes", kNewLevelScene);
  const platform::FileText read = platform::readWholeFile(file);
  std::string why = read.error;
  std::optional<LevelDocument> doc;
  if (why.empty()) doc = LevelDocument::fromText(read.text, why);
  if (!doc) {
    // The editor's starting level is content of the game: without it the content is broken.
    platform::ContentProblem problem;
    problem.file = file.string();
    problem.note = "the editor's new level cannot be read: " + why;
    throw platform::ContentFailure({problem});
  }
  opened(std::move(*doc), files_.available() ? files_.freeName() : "My Level 1", false);
}

bool EditorSession::openSaved(const std::string& name) {
  const auto bad = LevelFiles::badName(name, [this](const std::string& n) { return engine_.content().sceneExistsInFolder(n); });
  if (bad || !files_.exists(name)) {
    // A name with no level yet starts one under that name; a name no level may have, one of its own.
    openNew();
    if (bad) say(*bad + "; this is a new level, " + name_);
    else name_ = name;
    return !bad;
  }
  std::vector<std::string> problems;
  const LevelFiles::Text read = files_.read(name);
  std::optional<LevelDocument> doc;
  if (!read.error.empty()) {
    problems.push_back(fmt::format("{} cannot be read: {}", files_.fileFor(name).string(), read.error));
  } else {
    // The content checker's word first: the editor opens what the game can play.
    platform::ContentLibrary& content = engine_.content();
    content.setSceneFile(name, files_.fileFor(name));
    try {
      content.scene(name);
      std::string why;
      doc = LevelDocument::fromText(read.text, why);
      if (!doc) problems.push_back(fmt::format("{}: {}", files_.fileFor(name).string(), why));
    } catch (const platform::ContentFailure& failure) {
      problems = platform::problemMessages(failure.problems());
    }
  }
  if (!doc) {
    openNew();
    openProblems_ = std::move(problems);
    say(fmt::format("{} does not load, so it is left as it is; this is a new level, {}", files_.fileFor(name).string(), name_));
    return false;
  }
  opened(std::move(*doc), name, true);
  return true;
}

bool EditorSession::importLevel(const std::string& fileName, const std::string& text) {
  std::string name = std::filesystem::path(fileName).stem().string();
  const auto taken = [this](const std::string& n) { return engine_.content().sceneExistsInFolder(n); };
  if (LevelFiles::badName(name, taken) || files_.exists(name)) name = files_.freeName();
  platform::ContentLibrary& content = engine_.content();
  content.setSceneText(name, text, fileName);
  std::vector<std::string> problems;
  try {
    content.scene(name);
  } catch (const platform::ContentFailure& failure) {
    problems = platform::problemMessages(failure.problems());
  }
  content.removeSceneSource(name);
  std::string why;
  if (problems.empty() && !LevelDocument::fromText(text, why)) problems.push_back(fileName + ": " + why);
  if (!problems.empty()) {
    openProblems_ = std::move(problems);
    say(fileName + " does not load: it was not brought in");
    return false;
  }
  if (const std::string error = files_.write(name, text, false); !error.empty()) {
    say(error);
    return false;
  }
  openSaved(name);
  say(fmt::format("{} came in as {}", fileName, levelFile().string()));
  return true;
}

void EditorSession::opened(LevelDocument doc, std::string name, bool fromFile) {
  doc_ = std::move(doc);
  history_ = History();
  name_ = std::move(name);
  open_ = true;
  openedFromFile_ = fromFile;
  openProblems_.clear();
  selection.clear();
  tool = Tool::Select;
  deaths_.clear();
  proof_.reset();
  const Entry* start = doc_.first(PieceKind::Start);
  const Point at = start ? positionOf(start->object) : Point{};
  view = ViewMapping();
  view.centre = {at.x + kViewAheadOfStart, at.y + kViewAboveStart};
  cursor = {at.x + 4, at.y + 1};
  changed();
  savedHash_ = fromFile ? std::optional<std::size_t>(textHash_) : std::nullopt;
}

void EditorSession::changed() {
  text_ = doc_.text();
  textHash_ = hashOf(text_);
  problems_ = levelProblems(doc_);
  startProof();
}

const Edit* EditorSession::perform(const Proposal& proposal) {
  if (!proposal.edit) {
    if (!proposal.refusal.empty()) say(proposal.refusal);
    return nullptr;
  }
  const Edit& made = history_.perform(doc_, *proposal.edit);
  openProblems_.clear();
  changed();
  return &made;
}

const Edit* EditorSession::undo() {
  const Edit* edit = history_.undo(doc_);
  if (edit) changed();
  else say("Nothing to undo");
  return edit;
}

const Edit* EditorSession::redo() {
  const Edit* edit = history_.redo(doc_);
  if (edit) changed();
  else say("Nothing to redo");
  return edit;
}

bool EditorSession::save() {
  const std::string error = files_.write(name_, text_, openedFromFile_);
  if (!error.empty()) {
    say(error);
    return false;
  }
  savedHash_ = textHash_;
  openedFromFile_ = true;
  markSavedLevel();
  std::string note;
  if (proofCurrent() && proof_->outcome == checker::ProofAnswer::Outcome::NotFinished) note = ": it cannot be finished yet";
  else if (!problems_.empty()) note = ": " + problems_.front();
  say(fmt::format("Saved to {}{}", levelFile().string(), note));
  return true;
}

void EditorSession::say(std::string message) {
  message_ = std::move(message);
  messageAt_ = engine_.clock().unscaledTime();
}

double EditorSession::messageAge() const { return engine_.clock().unscaledTime() - messageAt_; }

std::optional<double> EditorSession::groundAt(double x) const {
  std::optional<double> highest;
  auto consider = [&](const Json& object, Point origin) {
    const auto width = groundWidth(object);
    const Point at = origin + positionOf(object);
    if (width && std::abs(x - at.x) <= *width / 2 && (!highest || at.y > *highest)) highest = at.y;
  };
  for (const Entry& e : doc_.entries()) {
    if (e.kind == PieceKind::Ground) consider(e.object, {});
    if (e.kind == PieceKind::Steps)
      for (const Json& step : e.object["children"]) consider(step, positionOf(e.object));
  }
  return highest;
}

void EditorSession::testPlay(std::optional<double> fromX) {
  std::string text = text_;
  if (fromX) {
    LevelDocument played = doc_;
    const Entry* runner = played.first(PieceKind::Runner);
    if (!runner) {
      say("The level has no runner to play: place its start sign");
      return;
    }
    const Entry* start = played.first(PieceKind::Start);
    const double y = groundAt(*fromX).value_or(start ? positionOf(start->object).y : 0);
    Edit put;
    Entry moved = *runner;
    setPosition(moved.object, {*fromX, y});
    put.changes.push_back({runner->id, *played.indexOf(runner->id), *runner, moved});
    played.apply(put);
    text = played.text();
  }
  engine_.content().setSceneText(name_, text, name_ + " (as the editor has it)");
  // A level of one's own: no game over, nothing kept, and finishing or leaving it comes back here.
  game::RunMode::start(game::RunMode::myLevel(kEditorScene));
  game::Player::Restart();
  game::Player::currentLvl = 0;
  engine_.clock().setTimeScale(1);
  deaths_.clear();
  runnerDead_ = false;
  testPlaying_ = engine_.loadScene(name_);
  if (!testPlaying_) say("The level could not be played: " + name_ + " is missing");
}

void EditorSession::leaveTestPlay() { engine_.loadScene(kEditorScene); }

void EditorSession::editorShown() {
  if (!testPlaying_) return;
  testPlaying_ = false;
  game::RunMode::start(game::RunMode::mainGame());
  // The level's music and a pause menu's frozen clock stay with the level.
  game::AudioManager::PauseMusic();
  engine_.clock().setTimeScale(1);
  if (!deaths_.empty()) say(fmt::format("The runner died {} time{} in the test-play: each place is marked", deaths_.size(), deaths_.size() == 1 ? "" : "s"));
}

// The list of levels tells which cannot be finished, once the proof of the level as saved is in.
void EditorSession::markSavedLevel() {
  if (saved() && proofCurrent() && proof_->outcome != checker::ProofAnswer::Outcome::Broken)
    files_.mark(name_, text_, proof_->outcome == checker::ProofAnswer::Outcome::Finished);
}

bool EditorSession::proving() const { return prover_->running(); }

void EditorSession::awaitProofs(bool wait) {
  awaitProofs_ = wait;
  prover_->awaitAnswers(wait);
}

void EditorSession::startProof() {
  if (provingHash_ == textHash_ && (prover_->running() || proofCurrent())) return;
  provingHash_ = textHash_;
  prover_->start(name_, text_);
  framesSinceProof_ = 0;
}

void EditorSession::frameEnd() {
  // An answer is never taken in the frame that asked for it, so a change shows out of date at first. A
  // run that waits for answers waits once the level has stood still for a moment, so that a burst of
  // edits costs one proof.
  ++framesSinceProof_;
  // A proof run in slices on the game thread waits while the level is played: the frames are the game's.
  const bool pausedForPlay = testPlaying_ && prover_->inSlices();
  if (!pausedForPlay && framesSinceProof_ > (awaitProofs_ ? kFramesBeforeAwaitingAProof : 1))
    if (auto answer = prover_->poll()) {
      proof_ = std::move(*answer);
      provedHash_ = provingHash_;
      markSavedLevel();
    }
  if (!testPlaying_ || engine_.sceneName() != name_) return;
  const bool dead = game::Player::isDead;
  if (dead && !runnerDead_)
    if (const auto& runner = game::LevelManager::playerCont) {
      const platform::Vec3 at = runner->gameObject().position();
      deaths_.push_back({at.x, at.y});
    }
  runnerDead_ = dead;
  const platform::Input& input = engine_.input();
  if (input.getKeyDown(kBackToEditorKey) || input.gamepadButtonDown(platform::GamepadButton::Back)) leaveTestPlay();
}

}  // namespace editor
