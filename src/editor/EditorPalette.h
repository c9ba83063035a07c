#pragma once
#include <cstddef>
#include <optional>

#include "editor/OverlayShapes.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UICustomDrawing.h"

namespace editor {

class EditorController;

// The editor's palette: the two selecting tools and every piece, in two rows of cells of a fixed size
// (docs/editor.md gives where each is). A click or tap on a cell takes it as the tool.
class EditorPalette : public platform::Component, public platform::PointerHandler, public platform::UICustomDrawing {
 public:
  static constexpr int kColumns = 10;
  static constexpr float kCellWidth = 94, kCellHeight = 44, kGap = 4;  // canvas units

  platform::Handle<EditorController> controller;

  static void declare(platform::ComponentDecl<EditorPalette>& d);

  // The cell at a point of the palette's rectangle (both in canvas units from its top left), if any.
  static std::optional<std::size_t> cellAt(float x, float yDown);

  void pointerClick(const platform::PointerEvent& e) override;
  void drawInto(platform::Painter& painter, const platform::WindowRect& rect, float pixelsPerUnit) override;

 private:
  OverlayShapes shapes_;
};

}  // namespace editor
