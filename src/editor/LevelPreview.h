#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "editor/LevelDocument.h"
#include "platform/Handle.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace editor {

// A box in the world, x and y from their least to their greatest.
struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool contains(Point p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  bool meets(const Box& o) const { return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top; }
  Box moved(Point by) const { return {left + by.x, bottom + by.y, right + by.x, top + by.y}; }
  Box joined(const Box& o) const { return {std::min(left, o.left), std::min(bottom, o.bottom), std::max(right, o.right), std::max(top, o.top)}; }
  double area() const { return (right - left) * (top - bottom); }
};

// The level as the editor shows it: for every piece, copies of its objects made the way the scene
// loader makes them but with only what draws (sprites, skeletons, the sky), so that nothing in them
// plays. It follows the document edit by edit: a piece moved is only moved, one changed is made again.
class LevelPreview {
 public:
  // Its objects belong to the scene they are made in and go with it.
  explicit LevelPreview(platform::Engine& engine) : engine_(engine) {}
  LevelPreview(const LevelPreview&) = delete;
  LevelPreview& operator=(const LevelPreview&) = delete;

  // Makes the whole level again.
  void rebuild(const LevelDocument& doc);
  // Follows an edit just applied to (or undone in) `doc`.
  void follow(const LevelDocument& doc, const Edit& edit);
  // Shows the pieces `by` away from where the document has them (while they are dragged), or back
  // where it has them.
  void offset(const LevelDocument& doc, const std::vector<std::uint64_t>& ids, Point by);

  // The box around what a piece draws, where the document has it; nothing for one that draws nothing.
  std::optional<Box> boxOf(const Entry& entry) const;

 private:
  struct Shown {
    std::vector<platform::Handle<platform::GameObject>> roots;
    Point placedAt;                // the document's position when it was made
    std::optional<Box> localBox;   // around what it draws, relative to placedAt
  };
  void show(const Entry& entry);
  void forget(std::uint64_t id);
  void place(const Entry& entry, Point at);

  platform::Engine& engine_;
  std::unordered_map<std::uint64_t, Shown> shown_;
  std::unordered_map<std::uint64_t, Json> builtFrom_;  // each piece's object, but its position, as last made
};

}  // namespace editor
