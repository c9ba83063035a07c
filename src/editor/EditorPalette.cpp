/*
 * Draws the tools and pieces as a grid of cells and turns a click into the cell it hit. Drawing
 * and hit testing use the same gap and cell sizes, so they have to change together. The choice
 * itself is kept by the controller's session, and the palette asks for it at each drawing.
 */
#include "editor/EditorPalette.h"

#include "editor/EditorController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/ui/RectTransform.h"

namespace editor {

namespace {

using platform::Color;

constexpr Color kCell{0.16f, 0.19f, 0.27f, 0.92f};
constexpr Color kChosen{1, 0.62f, 0.1f, 1};
constexpr Color kText{1, 1, 1, 1};
constexpr Color kChosenText{0.12f, 0.08f, 0.02f, 1};

}  // namespace

void EditorPalette::declare(platform::ComponentDecl<EditorPalette>& d) {
  d.describe("The level editor's palette of tools and pieces (docs/editor.md), on a user-interface object that takes pointer hits.");
  d.field("controller", &EditorPalette::controller).required().doc("The editor's screen the chosen tool goes to.");
}

std::optional<std::size_t> EditorPalette::cellAt(float x, float yDown) {
  const int column = static_cast<int>((x - kGap) / kCellWidth);
  const int row = static_cast<int>((yDown - kGap) / kCellHeight);
  // The casts cut towards zero, so a point just left of or above the first cell would also give 0;
  // the comparisons with kGap rule that out. There are two rows: with 10 columns, row 1 and column
  // 3 would be cell 13, valid only if that many cells exist.
  if (x < kGap || yDown < kGap || column >= kColumns || row > 1) return std::nullopt;
  const std::size_t cell = static_cast<std::size_t>(row * kColumns + column);
  return cell < EditorController::cellCount() ? std::optional<std::size_t>(cell) : std::nullopt;
}

void EditorPalette::pointerClick(const platform::PointerEvent& e) {
  const auto* layout = gameObject().getComponent<platform::RectTransform>();
  if (!controller || !layout) return;
  const platform::UIRect rect = layout->canvasRect();
  // The event's y grows upwards, while cellAt() measures down from the top edge.
  if (const auto cell = cellAt(e.position.x - rect.x, rect.top() - e.position.y)) controller->chooseCell(*cell);
}

void EditorPalette::drawInto(platform::Painter& painter, const platform::WindowRect& rect, float ppu) {
  if (!controller) return;
  shapes_.clear();
  const std::size_t chosen = controller->currentCell();
  auto cellRect = [&](std::size_t cell) {
    const float left = rect.left + (kGap + kCellWidth * static_cast<float>(cell % kColumns)) * ppu;
    const float top = rect.top + (kGap + kCellHeight * static_cast<float>(cell / kColumns)) * ppu;
    // Each cell is drawn one gap smaller than its pitch, which leaves the space between
    // neighbours.
    return platform::WindowRect{left, top, left + (kCellWidth - kGap) * ppu, top + (kCellHeight - kGap) * ppu};
  };
  for (std::size_t cell = 0; cell < EditorController::cellCount(); ++cell) shapes_.rect(cellRect(cell), cell == chosen ? kChosen : kCell);
  // All backgrounds go out before the first label, so the labels lie on top.
  painter.triangles(shapes_.vertices());
  for (std::size_t cell = 0; cell < EditorController::cellCount(); ++cell) {
    const platform::WindowRect r = cellRect(cell);
    platform::TextStyle style;
    style.size = 17 * ppu;
    style.bold = true;
    style.color = cell == chosen ? kChosenText : kText;
    style.align = platform::TextStyle::Align::Center;
    painter.text(EditorController::cellLabel(cell), {(r.left + r.right) / 2, (r.top + r.bottom) / 2 - style.size / 2}, style);
  }
}

}  // namespace editor
