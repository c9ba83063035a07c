/*
 * Turns keys, controller buttons and calls from the tool bar, the view and the palette into edits
 * of the session's document. The tool, selection, cursor, clipboard and view mapping live in the
 * session, and the methods here share them through it. An edit that was performed, undone or
 * redone goes through made(), which brings the preview in step, so start() has to build that
 * preview first. Each update() reads input, then limits the view and refreshes the texts;
 * lateUpdate() passes the finished view on to the camera.
 */
#include "editor/EditorController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/SceneTransition.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HostPage.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/content/ComponentRegistry.h"

namespace editor {

namespace {

constexpr std::size_t kToolCells = 2;  // Select, Select several
constexpr double kScrollShare = 0.8;   // of the view's width per second, keys or a held d-pad
constexpr int kPadFirstRepeat = 18;    // frames a held d-pad waits, then moves the cursor every few
constexpr int kPadRepeat = 4;
constexpr double kMessageSeconds = 5;
constexpr const char* kMainMenu = "MainMenu";

const platform::KeyCode kLeftCtrl = platform::keyFromName("Left Ctrl"), kRightCtrl = platform::keyFromName("Right Ctrl");
const platform::KeyCode kLeftShift = platform::keyFromName("Left Shift"), kRightShift = platform::keyFromName("Right Shift");
const platform::KeyCode kDelete = platform::keyFromName("Delete");

}  // namespace

void EditorController::declare(platform::ComponentDecl<EditorController>& d) {
  d.describe(
      "The level editor's screen (docs/editor.md): it shows the level being edited, takes keys and the controller, "
      "and is what the tool bar's buttons call. An EditorView on the world's part of the canvas and an EditorPalette "
      "hand it the pointer.");
  d.field("levelName", &EditorController::levelName).doc("Shows the level's name, with a dot while it has unsaved changes.");
  d.field("status", &EditorController::status).doc("Shows the latest proof of the level.");
  d.field("notice", &EditorController::notice).doc("Shows the editor's messages and the level's problems.");
  d.field("noticePanel", &EditorController::noticePanel).doc("Shown while there is a message or a problem.");
  d.field("worldLabel", &EditorController::worldLabel).doc("The world button's label.");
  d.field("camera", &EditorController::camera).doc("The camera whose main camera the view moves and whose size it zooms.");
  d.field("importButton", &EditorController::importButton).doc("Shown where levels come in as files the player chooses (a browser).");
  d.field("exportButton", &EditorController::exportButton).doc("Shown where levels go out as files to keep (a browser).");
  d.action("Back", &EditorController::Back);
  d.action("Save", &EditorController::Save);
  d.action("Play", &EditorController::Play);
  d.action("PlayHere", &EditorController::PlayHere);
  d.action("Undo", &EditorController::Undo);
  d.action("Redo", &EditorController::Redo);
  d.action("Copy", &EditorController::Copy);
  d.action("Paste", &EditorController::Paste);
  d.action("Delete", &EditorController::Delete);
  d.action("NextWorld", &EditorController::NextWorld);
  d.action("ZoomIn", &EditorController::ZoomIn);
  d.action("ZoomOut", &EditorController::ZoomOut);
  d.action("Export", &EditorController::Export);
  d.action("Import", &EditorController::Import);
}

// Keeps the level the session already holds and opens a new one only when there is none. The
// preview needs a document to draw, so this comes before rebuild().
void EditorController::start() {
  EditorSession& s = session();
  if (!s.hasLevel()) s.openNew();
  s.editorShown();
  preview_ = std::make_unique<LevelPreview>(engine());
  preview_->rebuild(s.doc());
  game::SceneTransition::In();
  const bool files = engine().hostPage().exchangesFiles();
  if (importButton) importButton->setActive(files);
  if (exportButton) exportButton->setActive(files);
  showTexts();
}

void EditorController::Export() {
  EditorSession& s = session();
  engine().hostPage().offerFile(s.levelName() + ".json", s.text());
  s.say("The level as it stands goes out as the file " + s.levelName() + ".json");
}

// Only asks for the file. The answer arrives in a later frame, when update() finds it with
// takeChosenFile().
void EditorController::Import() { engine().hostPage().askForFile(); }

// --- The tool bar ---

void EditorController::Back() {
  if (!game::SceneTransition::getInstance()) {
    engine().loadScene(kMainMenu);
    return;
  }
  // The scene loads only once the transition calls back, and this component may be gone by then,
  // so the callback holds a handle and checks it instead of keeping a bare `this`.
  game::SceneTransition::Out([self = handleAs<EditorController>()] {
    if (self) self->engine().loadScene(kMainMenu);
  });
}

void EditorController::Save() { session().save(); }
void EditorController::Play() { session().testPlay(std::nullopt); }
// The cursor's x is where the test play starts; Play() passes no x at all.
void EditorController::PlayHere() { session().testPlay(session().cursor.x); }

// Updates the preview for one edit instead of rebuilding it. A null edit means nothing was done,
// and the preview stays as it is.
void EditorController::made(const Edit* edit) {
  if (edit) preview_->follow(session().doc(), *edit);
}

void EditorController::Undo() { made(session().undo()); }
void EditorController::Redo() { made(session().redo()); }

void EditorController::Copy() {
  EditorSession& s = session();
  // The clipboard is replaced even when nothing could be copied, so an empty copy also drops what
  // was copied before.
  s.clipboard = s.edits().copy(s.doc(), s.selection);
  s.say(s.clipboard.empty() ? "Select pieces to copy first (the start, the end and the rocket are not copied)"
                            : fmt::format("Copied {} piece{}: paste puts them at the cursor", s.clipboard.objects.size(),
                                          s.clipboard.objects.size() == 1 ? "" : "s"));
}

void EditorController::Paste() {
  EditorSession& s = session();
  const Edit* edit = s.perform(s.edits().paste(s.doc(), s.clipboard, s.cursor));
  made(edit);
  if (!edit) return;
  // What was pasted is selected, ready to be moved.
  s.selection.clear();
  // An entry without a `before` state did not exist until this edit, which marks it as a pasted
  // piece.
  for (const EntryChange& c : edit->changes)
    if (!c.before) s.selection.push_back(c.id);
}

void EditorController::Delete() {
  EditorSession& s = session();
  if (s.selection.empty()) {
    s.say("Select pieces to delete first");
    return;
  }
  // The edit is built from the selection, so the selection can be cleared only afterwards; its ids
  // would otherwise go on naming removed pieces.
  made(s.perform(s.edits().remove(s.doc(), s.selection)));
  s.selection.clear();
}

void EditorController::NextWorld() {
  EditorSession& s = session();
  made(s.perform(s.edits().setWorld(s.doc(), nextWorld(s.doc().world()))));
}

// zoomAt() wants a fixed point in pixels, so the buttons and keys give it the pixel under the
// view's centre.
void EditorController::ZoomIn() { zoomAt(1, view().toPixels(view().centre)); }
void EditorController::ZoomOut() { zoomAt(-1, view().toPixels(view().centre)); }

// --- The palette ---

std::size_t EditorController::cellCount() { return kToolCells + palette().size(); }

std::string EditorController::cellLabel(std::size_t cell) {
  if (cell == 0) return "Select";
  if (cell == 1) return "Several";
  return palette()[cell - kToolCells].label;
}

// The reverse of chooseCell(): the pieces follow the two tools, so pieceIndex 3 is cell 5.
std::size_t EditorController::currentCell() const {
  const EditorSession& s = session();
  switch (s.tool) {
    case Tool::Select: return 0;
    case Tool::SelectSeveral: return 1;
    case Tool::Piece: return kToolCells + s.pieceIndex;
  }
  return 0;
}

// A cell out of range changes nothing. Choosing a selecting tool leaves pieceIndex alone, and cell
// 5 gives pieceIndex 5 - 2 = 3.
void EditorController::chooseCell(std::size_t cell) {
  EditorSession& s = session();
  if (cell >= cellCount()) return;
  if (cell < kToolCells) {
    s.tool = cell == 0 ? Tool::Select : Tool::SelectSeveral;
    return;
  }
  s.tool = Tool::Piece;
  s.pieceIndex = cell - kToolCells;
}

// --- Acting on the level ---

std::optional<std::uint64_t> EditorController::pieceAt(Point at) const {
  const EditorSession& s = session();
  std::optional<std::uint64_t> best;
  double bestArea = 0;
  // The smallest piece under the point is the one meant: a coin over the ground, not the ground.
  for (const Entry& e : s.doc().entries()) {
    const auto box = preview_->boxOf(e);
    if (!box || !box->contains(at)) continue;
    // With equal areas the later entry wins, because of `<=`. A box of area 1 beats one of area 40
    // whichever comes first.
    if (!best || box->area() <= bestArea) {
      best = e.id;
      bestArea = box->area();
    }
  }
  if (!best) return best;
  // The runner and the flag stand for the start and the end, so their signs' ids are returned. If
  // the level has no such sign, the piece's own id is.
  const PieceKind kind = s.doc().entry(*best)->kind;
  if (kind == PieceKind::Runner)
    if (const Entry* start = s.doc().first(PieceKind::Start)) return start->id;
  if (kind == PieceKind::Flag)
    if (const Entry* end = s.doc().first(PieceKind::End)) return end->id;
  return best;
}

std::vector<std::uint64_t> EditorController::piecesIn(const Box& box) const {
  std::vector<std::uint64_t> ids;
  for (const Entry& e : session().doc().entries()) {
    // These kinds are left out of a box selection. Unlike pieceAt(), a runner or flag in the box
    // does not bring in its sign; the sign's own box has to meet it.
    if (e.kind == PieceKind::Fixed || e.kind == PieceKind::Runner || e.kind == PieceKind::Flag) continue;
    if (const auto b = preview_->boxOf(e); b && b->meets(box)) ids.push_back(e.id);
  }
  return ids;
}

void EditorController::actAt(Point at, bool addToSelection) {
  EditorSession& s = session();
  s.cursor = snapToGrid(at);
  if (s.tool == Tool::Piece) {
    // place() gets the point as it came in, not the snapped cursor.
    made(s.perform(s.edits().place(s.doc(), palette()[s.pieceIndex], at)));
    return;
  }
  const auto hit = pieceAt(at);
  // Here a click toggles one piece and keeps the others, and a click on empty space changes
  // nothing. The plain click further down replaces the selection, so on empty space it clears it.
  if (s.tool == Tool::SelectSeveral || addToSelection) {
    if (!hit) return;
    auto found = std::find(s.selection.begin(), s.selection.end(), *hit);
    if (found == s.selection.end()) s.selection.push_back(*hit);
    else s.selection.erase(found);
    return;
  }
  s.selection.clear();
  if (hit) s.selection.push_back(*hit);
}

// Moves only the picture of the selected pieces. The document stays unchanged until
// moveSelection() makes the edit.
void EditorController::showDragged(Point delta) { preview_->offset(session().doc(), session().selection, delta); }

void EditorController::moveSelection(Point delta) {
  EditorSession& s = session();
  // Sets the offset a drag left in the preview back to zero first, so that it does not add to the
  // move the edit is about to make.
  preview_->offset(s.doc(), s.selection, {});
  made(s.perform(s.edits().move(s.doc(), s.selection, delta)));
}

void EditorController::zoomAt(double steps, platform::Vec2 pixel) { view().zoom(steps, pixel); }

void EditorController::scroll(double dx, double dy) {
  // May go past the level's edge; keepInside() in update() brings the centre back in the same
  // frame when keys caused it.
  view().centre = view().centre + Point{dx, dy};
}

void EditorController::resizeSelectedPonds(double by) {
  EditorSession& s = session();
  // Each pond is resized by an edit of its own. Ids the document does not know and pieces of other
  // kinds are skipped.
  for (std::uint64_t id : s.selection)
    if (const Entry* e = s.doc().entry(id); e && e->kind == PieceKind::Pond)
      made(s.perform(s.edits().resizePond(s.doc(), id, pondWidth(e->object) + by)));
}

// --- Each frame ---

void EditorController::update() {
  EditorSession& s = session();
  const platform::Vec2 screen = platform::Screen::of(engine()).size();
  // Set before any input is read, because zooming converts between pixels and level units with
  // this viewport.
  s.view.viewport = platform::worldViewport(static_cast<int>(screen.x), static_cast<int>(screen.y));
  if (auto file = engine().hostPage().takeChosenFile()) {
    // An import replaces the whole document, so there is no single edit to follow and the preview
    // is rebuilt. If the import is refused the preview stays.
    if (s.importLevel(file->name, file->text)) preview_->rebuild(s.doc());
  }
  readKeys();
  readController();
  // Comes after both readers, since either may have scrolled or zoomed the view past the level's
  // area.
  s.view.keepInside(LevelArea::kLeft, LevelArea::kRight, LevelArea::kBottom, LevelArea::kTop);
  showTexts();
}

void EditorController::readKeys() {
  EditorSession& s = session();
  const platform::Input& in = engine().input();
  const bool ctrl = in.getKey(kLeftCtrl) || in.getKey(kRightCtrl);
  const bool shift = in.getKey(kLeftShift) || in.getKey(kRightShift);
  auto pressed = [&](char key) { return in.getKeyDown(static_cast<platform::KeyCode>(key)); };
  // With Ctrl held the method ends here, so Ctrl and a letter never also sets off the plain key's
  // action, and the arrows do nothing.
  if (ctrl) {
    if (pressed('z')) shift ? Redo() : Undo();
    if (pressed('y')) Redo();
    if (pressed('c')) Copy();
    if (pressed('v')) Paste();
    if (pressed('s')) Save();
    return;
  }
  if (in.getKeyDown(kDelete) || in.getKeyDown(platform::keys::Backspace)) Delete();
  if (pressed('p')) shift ? PlayHere() : Play();
  if (pressed('w')) NextWorld();
  if (pressed('=')) ZoomIn();
  if (pressed('-')) ZoomOut();
  if (pressed(']')) chooseCell((currentCell() + 1) % cellCount());
  // The count is added before 1 is taken off because the index is unsigned: with 12 cells, cell 0
  // goes to (0 + 12 - 1) % 12 = 11 instead of wrapping below zero.
  if (pressed('[')) chooseCell((currentCell() + cellCount() - 1) % cellCount());
  if (pressed(',')) resizeSelectedPonds(-1);
  if (pressed('.')) resizeSelectedPonds(1);
  if (in.getKeyDown(platform::keys::Return)) actAt(s.cursor, shift);
  if (in.getKeyDown(platform::keys::Escape)) {
    s.tool = Tool::Select;
    s.selection.clear();
  }
  const struct {
    platform::KeyCode key;
    Point step;
  } arrows[] = {{platform::keys::Left, {-1, 0}}, {platform::keys::Right, {1, 0}}, {platform::keys::Up, {0, 1}}, {platform::keys::Down, {0, -1}}};
  // Unscaled time keeps the scrolling speed independent of the game's time scale. A view 20 units
  // wide at 60 frames a second moves 20 * 0.8 / 60, about 0.27 units a frame; up and down use the
  // width as well.
  const double perFrame = s.view.width() * kScrollShare * engine().clock().unscaledDeltaTime();
  for (const auto& a : arrows) {
    // Shift and an arrow move what is selected by one unit of the grid; an arrow alone scrolls.
    if (shift && in.getKeyDown(a.key) && !s.selection.empty()) moveSelection(a.step);
    // Scrolling goes on while the key is held, whereas moving the selection takes a new press for
    // each unit.
    if (!shift && in.getKey(a.key)) scroll(a.step.x * perFrame, a.step.y * perFrame);
  }
}

void EditorController::readController() {
  EditorSession& s = session();
  const platform::Input& in = engine().input();
  using B = platform::GamepadButton;
  const struct {
    B button;
    Point step;
  } pad[] = {{B::DpadLeft, {-1, 0}}, {B::DpadRight, {1, 0}}, {B::DpadUp, {0, 1}}, {B::DpadDown, {0, -1}}};
  Point step;
  bool fresh = false, held = false;
  // Steps of all held buttons add up: left and up give {-1, 1}, while left and right cancel out.
  for (const auto& p : pad) {
    if (in.gamepadButtonDown(p.button)) fresh = true;
    if (in.gamepadButton(p.button)) {
      held = true;
      step = step + p.step;
    }
  }
  if (fresh) padRepeat_ = kPadFirstRepeat;
  // The press itself moves at once and does not count down. Held on, the cursor moves again 18
  // frames later and then every 4: at frames 0, 18, 22, 26 and so on. A new press of any direction
  // starts the long wait again.
  const bool moves = held && (fresh || --padRepeat_ <= 0);
  if (held && padRepeat_ <= 0) padRepeat_ = kPadRepeat;
  if (moves) {
    cursorShown_ = true;
    // Holding south drags what is selected along with the cursor.
    if (in.gamepadButton(B::South) && !in.gamepadButtonDown(B::South) && !s.selection.empty()) moveSelection(step);
    s.cursor = s.cursor + step;
    // The view follows the cursor to keep it a few units inside.
    const double halfW = s.view.width() / 2 - 2, halfH = s.view.height / 2 - 2;
    // The centre moves only as far as needed to keep the cursor 2 units from the edge. With a
    // width of 20, halfW is 8: a cursor at 30 pulls a centre at 20 to 22. std::clamp needs its
    // lower bound not above the upper, so the view must be at least 4 units across.
    s.view.centre.x = std::clamp(s.view.centre.x, s.cursor.x - halfW, s.cursor.x + halfW);
    s.view.centre.y = std::clamp(s.view.centre.y, s.cursor.y - halfH, s.cursor.y + halfH);
  }
  // Runs after the d-pad, so it acts where the cursor now stands. The drag above leaves out the
  // frame of the press, so the press first selects a piece and later steps drag it.
  if (in.gamepadButtonDown(B::South)) {
    cursorShown_ = true;
    actAt(s.cursor, false);
  }
  if (in.gamepadButtonDown(B::East)) {
    s.tool = Tool::Select;
    s.selection.clear();
  }
  if (in.gamepadButtonDown(B::West)) Undo();
  if (in.gamepadButtonDown(B::North)) Redo();
  if (in.gamepadButtonDown(B::Back)) chooseCell((currentCell() + 1) % cellCount());
  if (in.gamepadButtonDown(B::Start)) PlayHere();
  if (in.gamepadButtonDown(B::LeftShoulder)) ZoomOut();
  if (in.gamepadButtonDown(B::RightShoulder)) ZoomIn();
}

void EditorController::lateUpdate() {
  // After the camera placed its main camera: the editor's view is where the level builder put it.
  if (!camera) return;
  const ViewMapping& v = view();
  // The orthographic size is half the visible height, so a view 12 units high needs 6.
  camera->orthographicSize = static_cast<float>(v.height / 2);
  if (platform::GameObject* main = camera->mainCamera.get()) {
    const platform::Vec3 p = main->position();
    // Only x and y follow the view; the camera keeps its own z.
    main->setPosition({static_cast<float>(v.centre.x), static_cast<float>(v.centre.y), p.z});
  }
}

void EditorController::showTexts() {
  EditorSession& s = session();
  if (levelName) levelName->setText(s.levelName() + (s.saved() ? "" : " *"));
  if (worldLabel) worldLabel->setText(std::string("World: ") + lookOf(s.doc().world()).label);
  if (status) {
    std::string line;
    // An outdated proof stays readable, marked as such, until a new one replaces it.
    if (!s.proof()) line = "Proving the level can be finished...";
    else line = s.proof()->text() + (s.proofCurrent() ? "" : " (out of date: proving again)");
    status->setText(line);
  }
  // One text is shown at a time: problems of a failed opening first (four at most), then a message
  // younger than 5 seconds, then the first of the level's problems. When none applies the text is
  // empty and the panel is hidden.
  std::string shown;
  if (!s.openProblems().empty()) {
    shown = "The level could not be opened; its problems:";
    for (std::size_t i = 0; i < s.openProblems().size() && i < 4; ++i) shown += "\n" + s.openProblems()[i];
  } else if (!s.message().empty() && s.messageAge() < kMessageSeconds) {
    shown = s.message();
  } else if (!s.problems().empty()) {
    shown = s.problems().front();
  }
  if (notice) notice->setText(shown);
  if (noticePanel) noticePanel->setActive(!shown.empty());
}

}  // namespace editor
