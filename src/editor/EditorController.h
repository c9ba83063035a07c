#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorSession.h"
#include "editor/LevelPreview.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/ui/UIText.h"

namespace editor {

// The editor's screen: the level drawn as it will play, the marker grid, the palette of pieces, the
// tool bar and the lines that tell the level builder what the editor and the checker found. Keys and
// the controller come in here; the view (EditorView) and the palette (EditorPalette) hand it the
// pointer's clicks and drags. Every change goes to the session's document as an edit.
class EditorController : public platform::Component {
 public:
  platform::Handle<platform::UIText> levelName;
  platform::Handle<platform::UIText> status;
  platform::Handle<platform::UIText> notice;
  platform::Handle<platform::GameObject> noticePanel;
  platform::Handle<platform::UIText> worldLabel;
  platform::Handle<platform::VirtualCamera> camera;
  platform::Handle<platform::GameObject> importButton;
  platform::Handle<platform::GameObject> exportButton;

  static void declare(platform::ComponentDecl<EditorController>& d);

  EditorSession& session() const { return EditorSession::of(engine()); }
  LevelPreview& preview() { return *preview_; }

  // --- Operations of the tool bar's buttons ---
  void Back();
  void Save();
  void Play();
  void PlayHere();
  void Undo();
  void Redo();
  void Copy();
  void Paste();
  void Delete();
  void NextWorld();
  void ZoomIn();
  void ZoomOut();
  // Where the game's files are out of the player's reach (a browser): the level as a file to keep, and
  // a level file of the player's brought in.
  void Export();
  void Import();

  // --- For the view and the palette ---
  // The palette's cells: the two selecting tools, then every piece.
  static std::size_t cellCount();
  static std::string cellLabel(std::size_t cell);
  std::size_t currentCell() const;
  void chooseCell(std::size_t cell);
  // What a click (or Enter, or the controller's south button) does at a point of the level.
  void actAt(Point at, bool addToSelection);
  // The topmost piece at a point, the start sign's for the runner and the end's for its flag.
  std::optional<std::uint64_t> pieceAt(Point at) const;
  std::vector<std::uint64_t> piecesIn(const Box& box) const;
  void moveSelection(Point delta);
  void showDragged(Point delta);
  void setCursor(Point at) { session().cursor = at; }
  void zoomAt(double steps, platform::Vec2 pixel);
  // The view's mapping for this frame, as drawn.
  const ViewMapping& view() const { return session().view; }
  ViewMapping& view() { return session().view; }
  // Whether the controller moved the cursor last (it is then drawn).
  bool cursorShown() const { return cursorShown_; }

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  void made(const Edit* edit);
  void readKeys();
  void readController();
  void scroll(double dx, double dy);
  void resizeSelectedPonds(double by);
  void showTexts();

  std::unique_ptr<LevelPreview> preview_;
  bool cursorShown_ = false;
  int padRepeat_ = 0;  // frames until a held d-pad moves the cursor again
};

}  // namespace editor
