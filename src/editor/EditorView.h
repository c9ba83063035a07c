#pragma once
#include <optional>
#include <vector>

#include "editor/OverlayShapes.h"
#include "editor/Pieces.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UICustomDrawing.h"

namespace editor {

class EditorController;

// The part of the editor's screen that shows the level: it turns clicks, taps and drags there into
// the editor's acts (place, select, move, select in a box), pans with a finger, the right or middle
// mouse button, zooms with a pinch or the wheel, and draws over the level the marker grid, the
// selection, the cursor, the deaths of the last test-play and the spot the proof names.
class EditorView : public platform::Component, public platform::PointerHandler, public platform::UICustomDrawing {
 public:
  platform::Handle<EditorController> controller;

  static void declare(platform::ComponentDecl<EditorView>& d);

  void pointerDown(const platform::PointerEvent& e) override;
  void pointerDrag(const platform::PointerEvent& e) override;
  void pointerUp(const platform::PointerEvent& e) override;
  void drawInto(platform::Painter& painter, const platform::WindowRect& rect, float pixelsPerUnit) override;

 protected:
  void update() override;

 private:
  // What a press on the view turned out to be.
  enum class Gesture { Click, Drag, Band, Pan, Pinch };
  struct Press {
    int pointer;
    platform::Vec2 from, last;
    bool moved = false;
  };
  Press* find(int pointer);
  Point worldAt(platform::Vec2 pixel) const;
  bool overView(platform::Vec2 pixel) const;
  void pinch(const Press& a, const Press& b, platform::Vec2 aNow, platform::Vec2 bNow);
  void drawGrid(const platform::WindowRect& rect);
  void drawMarks(platform::Painter& painter, const platform::WindowRect& rect, float ppu);

  std::vector<Press> presses_;
  Gesture gesture_ = Gesture::Click;
  Point dragged_;                 // how far the selection is dragged, on the grid
  std::optional<Point> bandFrom_; // a box drawn to select in
  Point bandTo_;
  std::optional<platform::Vec2> panFrom_;  // the right or middle mouse button held over the view
  OverlayShapes shapes_;
};

}  // namespace editor
