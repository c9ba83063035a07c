/*
 * Turns presses, drags and the mouse's wheel and buttons into selections, moves and view changes,
 * and paints the grid and the editor's marks. pointerDown chooses a gesture from the tool, what
 * lies under the press and the kind of pointer; pointerDrag carries it on, and pointerUp commits
 * it through the controller or the session's selection. The three share presses_, gesture_,
 * dragged_ and the band's corners, which drawing reads to show a gesture under way. update polls
 * the mouse separately for hovering, zooming and button panning. Selection, cursor, tool and view
 * live outside this component, in the session and behind the controller.
 */
#include "editor/EditorView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "editor/EditorController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/Painter.h"
#include "platform/ui/UIEventSystem.h"

namespace editor {

namespace {

using platform::Color;
using platform::Vec2;

constexpr float kClickSlop = 8;       // pixels a press may wander and still be a click
constexpr float kSmallestGridGap = 14;  // pixels between the grid's dots, at least
constexpr Color kGridDot{1, 1, 1, 0.35f};
constexpr Color kGridMajor{1, 1, 1, 0.6f};
constexpr Color kDeathLine{1, 0.25f, 0.3f, 0.7f};
constexpr Color kSelected{0.3f, 0.95f, 1, 1};
constexpr Color kBand{0.3f, 0.95f, 1, 0.18f};
constexpr Color kCursor{1, 1, 1, 0.95f};
constexpr Color kDeath{1, 0.2f, 0.25f, 1};
constexpr Color kTightest{1, 0.62f, 0.1f, 0.9f};
constexpr Color kEnds{1, 0.2f, 0.25f, 0.9f};
constexpr Color kStale{0.75f, 0.75f, 0.75f, 0.6f};
constexpr Color kLabel{1, 1, 1, 1};
constexpr int kMouseRight = 1, kMouseMiddle = 2;

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Either Ctrl counts as well as either Shift. Held at the press, it keeps the selection from being
// replaced; held at the release, it makes a click or a band add to what is selected.
bool shiftHeld(const platform::Input& in) {
  return in.getKey(platform::keyFromName("Left Shift")) || in.getKey(platform::keyFromName("Right Shift")) ||
         in.getKey(platform::keyFromName("Left Ctrl")) || in.getKey(platform::keyFromName("Right Ctrl"));
}

}  // namespace

void EditorView::declare(platform::ComponentDecl<EditorView>& d) {
  d.describe(
      "The level editor's view of the level, on a user-interface object that takes pointer hits (docs/editor.md): "
      "clicks and drags there place, select and move pieces, and it draws the marker grid and the editor's marks.");
  d.field("controller", &EditorView::controller).required().doc("The editor's screen it hands the pointer to.");
}

// The result points into presses_, so it must not be used once a press has been added or removed.
// Null means that the pointer did not go down here, and callers then ignore the event.
EditorView::Press* EditorView::find(int pointer) {
  for (Press& p : presses_)
    if (p.pointer == pointer) return &p;
  return nullptr;
}

// Reads the view as it is at the call, so one pixel gives another point after a pan or zoom. It
// does not check controller; callers do that first.
Point EditorView::worldAt(Vec2 pixel) const { return controller->view().toWorld(pixel); }

// True only where the hit test names this very object, so the mouse over something else that takes
// the hit neither moves the cursor nor zooms.
bool EditorView::overView(Vec2 pixel) const {
  return platform::UIEventSystem::of(engine()).hitTest(pixel).object == &gameObject();
}

void EditorView::pointerDown(const platform::PointerEvent& e) {
  if (!controller) return;
  presses_.push_back({e.pointerId, e.windowPosition, e.windowPosition});
  EditorSession& s = controller->session();
  if (presses_.size() == 2) {
    // A second finger: the two pinch and pan the view; a drag of pieces under way goes back.
    if (gesture_ == Gesture::Drag) controller->showDragged({});
    gesture_ = Gesture::Pinch;
    bandFrom_.reset();
    return;
  }
  // Further fingers are recorded but steer nothing: pinching reads the first two entries. Should
  // one of those lift, the next finger moves up into its place.
  if (presses_.size() > 2) return;
  const Point at = worldAt(e.windowPosition);
  dragged_ = {};
  // With a piece tool the press skips the search for a piece, so pressing on top of an existing
  // one is still a click for the tool and never a drag.
  const auto hit = s.tool == Tool::Piece ? std::nullopt : controller->pieceAt(at);
  if (hit) {
    // A press on a piece that is already selected leaves the selection whole, so that the group
    // can be dragged together.
    const bool selected = std::find(s.selection.begin(), s.selection.end(), *hit) != s.selection.end();
    // A press on a piece selects it at once, so that a drag moves it.
    if (!selected && s.tool == Tool::Select && !shiftHeld(engine().input())) s.selection = {*hit};
    gesture_ = Gesture::Drag;
  } else if (s.tool == Tool::Piece) {
    gesture_ = Gesture::Click;
  } else {
    // A mouse draws a box to select in; a finger pans.
    gesture_ = e.pointerId == platform::kMousePointer ? Gesture::Band : Gesture::Pan;
    // Both corners start at the press, so a band drawn before the first drag has no size instead
    // of reaching to an earlier band's corner. They are level points, so the band stays put in the
    // level if the view moves.
    if (gesture_ == Gesture::Band) bandFrom_ = at, bandTo_ = at;
  }
}

void EditorView::pointerDrag(const platform::PointerEvent& e) {
  Press* p = find(e.pointerId);
  if (!p || !controller) return;
  // Once set, moved stays set: a pointer that goes 9 pixels away and comes back is no longer a
  // click. A distance of exactly 8 still is one.
  if (distance(e.windowPosition, p->from) > kClickSlop) p->moved = true;
  const Vec2 last = p->last;
  if (gesture_ == Gesture::Pinch && presses_.size() >= 2) {
    Press& a = presses_[0];
    Press& b = presses_[1];
    const Vec2 aNow = &a == p ? e.windowPosition : a.last, bNow = &b == p ? e.windowPosition : b.last;
    pinch(a, b, aNow, bNow);
    // Stored after pinch has run, since pinch compares the new positions with each press's last. A
    // third finger's position is kept up to date too, so the view does not jump if it becomes one
    // of the leading two.
    p->last = e.windowPosition;
    return;
  }
  p->last = e.windowPosition;
  if (!p->moved) return;
  EditorSession& s = controller->session();
  switch (gesture_) {
    case Gesture::Drag:
      // Only what is selected moves; a press on a piece left out of several selected ones drags those.
      if (s.selection.empty()) return;
      // Measured from where the press began, not from the last event, so the rounding to the grid
      // does not add up over a long drag.
      dragged_ = snapToGrid(worldAt(e.windowPosition) - worldAt(p->from));
      controller->showDragged(dragged_);
      break;
    case Gesture::Band: bandTo_ = worldAt(e.windowPosition); break;
    case Gesture::Pan:
    case Gesture::Click: {
      // A piece tool's press that travels pans too: a finger has no other way to.
      gesture_ = Gesture::Pan;
      // Both pixels go through the same mapping before the centre changes, so the level follows
      // the pointer. Only the way since the last event counts, so the slop already travelled is
      // not made up with a jump.
      s.view.centre = s.view.centre + (worldAt(last) - worldAt(e.windowPosition));
      break;
    }
    // Reached by the finger left over from a pinch: it does nothing until all fingers are up.
    default: break;
  }
}

void EditorView::pinch(const Press& a, const Press& b, Vec2 aNow, Vec2 bNow) {
  ViewMapping& v = controller->view();
  // The zoom takes a number of steps, here the n for which kStep to the power n equals after /
  // before. Fingers going from 100 to 200 pixels apart ask for a factor of 2; an unchanged
  // distance gives log 1, so 0 steps. Distances of a pixel or less are left out, which keeps zero
  // from the division and the logarithm.
  const float before = distance(a.last, b.last), after = distance(aNow, bNow);
  const Vec2 midBefore{(a.last.x + b.last.x) / 2, (a.last.y + b.last.y) / 2};
  const Vec2 midAfter{(aNow.x + bNow.x) / 2, (aNow.y + bNow.y) / 2};
  // The world point between the fingers stays between them as they spread or close.
  if (before > 1 && after > 1) v.zoom(std::log(after / before) / std::log(ViewMapping::kStep), midBefore);
  // Runs after the zoom, so the fingers' shared movement is measured at the new scale.
  v.centre = v.centre + (worldAt(midBefore) - worldAt(midAfter));
}

void EditorView::pointerUp(const platform::PointerEvent& e) {
  Press* p = find(e.pointerId);
  if (!p || !controller) return;
  // A copy, because the erase below removes the entry p points to.
  const Press press = *p;
  std::erase_if(presses_, [&](const Press& q) { return q.pointer == e.pointerId; });
  if (gesture_ == Gesture::Pinch) {
    // The gesture stays a pinch until the last finger lifts, so lifting one of two neither clicks
    // nor starts a drag.
    if (presses_.empty()) gesture_ = Gesture::Click;
    return;
  }
  EditorSession& s = controller->session();
  const bool add = shiftHeld(engine().input());
  const Point at = worldAt(e.windowPosition);
  if (!press.moved) {
    // A drag that wandered but snapped to no offset matches none of these branches, so it makes no
    // edit.
    controller->actAt(at, add);
  } else if (gesture_ == Gesture::Drag && !(dragged_ == Point{})) {
    controller->moveSelection(dragged_);
  } else if (gesture_ == Gesture::Band && bandFrom_) {
    // Sorting the corners lets the band be drawn in any direction.
    const Box box{std::min(bandFrom_->x, bandTo_.x), std::min(bandFrom_->y, bandTo_.y), std::max(bandFrom_->x, bandTo_.x),
                  std::max(bandFrom_->y, bandTo_.y)};
    if (!add) s.selection.clear();
    for (std::uint64_t id : controller->piecesIn(box))
      if (std::find(s.selection.begin(), s.selection.end(), id) == s.selection.end()) s.selection.push_back(id);
  }
  controller->showDragged({});
  dragged_ = {};
  bandFrom_.reset();
}

// The mouse's own ways: hovering moves the cursor, the wheel zooms about the pointer, and the right
// or middle button drags the view.
void EditorView::update() {
  if (!controller) return;
  const platform::Input& in = engine().input();
  const Vec2 mouse = in.mousePosition();
  const bool over = overView(mouse);
  if (over && presses_.empty()) controller->setCursor(snapToGrid(worldAt(mouse)));
  if (over && in.mouseWheel() != 0) controller->zoomAt(in.mouseWheel(), mouse);
  const bool panning = in.getMouseButton(kMouseRight) || in.getMouseButton(kMouseMiddle);
  // A pan has to begin over the view, but goes on when the mouse leaves it with the button held.
  // On the first frame panFrom_ equals the mouse, so nothing moves yet.
  if ((in.getMouseButtonDown(kMouseRight) || in.getMouseButtonDown(kMouseMiddle)) && over) panFrom_ = mouse;
  if (!panning) panFrom_.reset();
  if (panFrom_) {
    ViewMapping& v = controller->view();
    v.centre = v.centre + (worldAt(*panFrom_) - worldAt(mouse));
    panFrom_ = mouse;
  }
}

// --- Drawing ---

void EditorView::drawInto(platform::Painter& painter, const platform::WindowRect& rect, float pixelsPerUnit) {
  // The grid is painted as a batch of its own before the marks, which therefore lie on top of it.
  // shapes_ is emptied before each batch so that no shape is painted twice.
  if (!controller) return;
  shapes_.clear();
  drawGrid(rect);
  if (!shapes_.vertices().empty()) painter.triangles(shapes_.vertices());
  shapes_.clear();
  drawMarks(painter, rect, pixelsPerUnit);
}

void EditorView::drawGrid(const platform::WindowRect& rect) {
  const ViewMapping& v = controller->view();
  const double ppu = v.pixelsPerUnit();
  // The step runs 1, 5, 10, 20, 40 and so on until dots are at least 14 pixels apart. At 2 pixels
  // per unit, 1 gives 2 and 5 gives 10, both too close; 10 gives 20 and is taken, with larger dots
  // where x and y are both multiples of 50.
  int step = 1;
  while (step * ppu < kSmallestGridGap) step = step == 1 ? 5 : step * 2;
  // Level y grows upwards and pixel y downwards, so the lowest point comes from the rectangle's
  // bottom edge.
  const Point low = worldAt({rect.left, rect.bottom}), high = worldAt({rect.right, rect.top});
  // The first multiple of step at or above from: with step 5, -7.3 gives -5. Dots thus sit on
  // fixed level coordinates and do not slide as the view pans.
  const auto first = [&](double from) { return static_cast<long>(std::ceil(from / step)) * step; };
  for (long x = first(low.x); x <= high.x; x += step)
    for (long y = first(low.y); y <= high.y; y += step) {
      const bool major = x % (step * 5) == 0 && y % (step * 5) == 0;
      shapes_.dot(v.toPixels({double(x), double(y)}), major ? 4.0f : 2.5f, major ? kGridMajor : kGridDot);
    }
  // Below this the runner falls to its death.
  const float deathY = v.toPixels({0, LevelArea::kBottom}).y;
  if (deathY > rect.top && deathY < rect.bottom) shapes_.line({rect.left, deathY}, {rect.right, deathY}, 2, kDeathLine);
}

void EditorView::drawMarks(platform::Painter& painter, const platform::WindowRect& rect, float ppu) {
  const ViewMapping& v = controller->view();
  EditorSession& s = controller->session();
  // Text scales with the interface; lines keep at least a pixel's width.
  const float unit = std::max(1.0f, ppu);
  const float textUnit = ppu;
  auto label = [&](const std::string& text, Vec2 at, Color color, platform::TextStyle::Align align) {
    platform::TextStyle style;
    style.size = 18 * textUnit;
    style.color = color;
    style.align = align;
    style.bold = true;
    painter.text(text, at, style);
  };

  // The selection, where it is dragged to.
  for (std::uint64_t id : s.selection)
    if (const Entry* e = s.doc().entry(id))
      if (const auto box = controller->preview().boxOf(*e)) {
        // The box comes from the entry as the document has it, so the offset of the drag is added
        // here.
        const Box b = box->moved(dragged_);
        const Vec2 tl = v.toPixels({b.left, b.top}), br = v.toPixels({b.right, b.bottom});
        shapes_.frame({tl.x - 2, tl.y - 2, br.x + 2, br.y + 2}, 2 * unit, kSelected);
      }
  if (bandFrom_) {
    const Vec2 a = v.toPixels(*bandFrom_), b = v.toPixels(bandTo_);
    const platform::WindowRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    shapes_.rect(r, kBand);
    shapes_.frame(r, 1.5f * unit, kSelected);
  }
  // Where the runner died in the last test-play.
  for (const Point& death : s.deaths()) shapes_.cross(v.toPixels(death + Point{0, 0.6}), 9 * unit, 3 * unit, kDeath);
  // The spot the proof names: the tightest jump's take-off, or where every attempt ends.
  std::optional<std::pair<double, std::string>> spot;
  Color spotColor = kTightest;
  if (const auto& proof = s.proof()) {
    if (proof->outcome == checker::ProofAnswer::Outcome::Finished && proof->jumpNeeded)
      spot = {{proof->tightestX, "tightest jump"}};
    if (proof->outcome == checker::ProofAnswer::Outcome::NotFinished) {
      spot = {{proof->endX, "every attempt ends here"}};
      spotColor = kEnds;
    }
    // Set last so that it overrides either colour: after an edit the old answer's spot stays in
    // view, in grey, until a new proof arrives.
    if (!s.proofCurrent()) spotColor = kStale;
  }
  const Vec2 cursor = v.toPixels(s.cursor);
  const bool cursorIn = rect.contains(cursor);
  if (cursorIn) shapes_.cross(cursor, 6 * unit, 1.5f * unit, kCursor);
  float spotX = 0;
  if (spot) {
    spotX = v.toPixels({spot->first, 0}).x;
    if (spotX >= rect.left && spotX <= rect.right) shapes_.line({spotX, rect.top}, {spotX, rect.bottom}, 3 * unit, spotColor);
  }
  // Shapes go out before any label, so text is painted over the lines.
  if (!shapes_.vertices().empty()) painter.triangles(shapes_.vertices());

  // The level's x along the bottom, so that the proof's x can be found.
  const double ppw = v.pixelsPerUnit();
  // Picks the closest spacing that leaves 70 pixels between labels, or 100 units failing that. At
  // 3 pixels per unit, 10 units span 30 pixels and 50 span 150, so labels come every 50.
  const int every = ppw * 10 >= 70 ? 10 : ppw * 50 >= 70 ? 50 : 100;
  const Point low = worldAt({rect.left, rect.bottom});
  const Point high = worldAt({rect.right, rect.top});
  for (long x = static_cast<long>(std::ceil(low.x / every)) * every; x <= high.x; x += every)
    label(fmt::format("x {}", x), {v.toPixels({double(x), 0}).x, rect.bottom - 24 * textUnit}, kLabel, platform::TextStyle::Align::Center);
  if (spot && spotX >= rect.left && spotX <= rect.right)
    label(fmt::format("{} (x {:.2f})", spot->second, spot->first), {spotX + 6 * textUnit, rect.top + 8 * textUnit}, spotColor,
          platform::TextStyle::Align::Left);
  if (cursorIn && s.tool == Tool::Piece)
    label(palette()[s.pieceIndex].label, {cursor.x + 10 * textUnit, cursor.y + 6 * textUnit}, kCursor, platform::TextStyle::Align::Left);
}

}  // namespace editor
