#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/LevelDocument.h"

namespace editor {

// Where pieces may stand: the stretch of world the runner can reach, from a little before the start
// to a level of several minutes, above the height where it falls to its death.
struct LevelArea {
  static constexpr double kLeft = -20;
  static constexpr double kRight = 2000;
  static constexpr double kBottom = -5;  // the runner dies below this
  static constexpr double kTop = 40;
  static bool contains(Point p) { return p.x >= kLeft && p.x <= kRight && p.y >= kBottom && p.y <= kTop; }
};

// Spawn points closer than this on both axes put their enemies in one another.
inline constexpr double kSpawnSpacing = 1;

// An edit the editor would make, or why it will not: a clear sentence for the level builder.
struct Proposal {
  std::optional<Edit> edit;
  std::string refusal;
};

// How many scene objects a copy of the template makes (the limits of a scene count them); without it
// every copy counts one.
using TemplateSize = std::function<std::size_t(const std::string& templateName)>;

// The pieces copied, each with its place relative to the copy's origin (the leftmost, lowest piece's
// grid point).
struct Clipboard {
  std::vector<Json> objects;
  std::vector<PieceKind> kinds;
  bool empty() const { return objects.empty(); }
};

// What each command of the editor does to `doc`. None changes the document: the editor applies the
// edit (and keeps it to undo).
class Edits {
 public:
  explicit Edits(TemplateSize templateSize = {}) : templateSize_(std::move(templateSize)) {}

  Proposal place(const LevelDocument& doc, const PaletteItem& item, Point at) const;
  // Moves the pieces by `delta`, and what goes with them: the runner with the start sign, the flag with
  // the end marker.
  Proposal move(const LevelDocument& doc, const std::vector<std::uint64_t>& ids, Point delta) const;
  Proposal remove(const LevelDocument& doc, const std::vector<std::uint64_t>& ids) const;
  Clipboard copy(const LevelDocument& doc, const std::vector<std::uint64_t>& ids) const;
  // The copies are placed with the clipboard's origin at `at`, with names of their own. The start,
  // the end and the rocket, of which a level has one each, are left out.
  Proposal paste(const LevelDocument& doc, const Clipboard& clipboard, Point at) const;
  // The world's backdrop, music and look of every piece of ground.
  Proposal setWorld(const LevelDocument& doc, World world) const;
  // A pond's width, its left edge staying where it is.
  Proposal resizePond(const LevelDocument& doc, std::uint64_t id, double width) const;

  // The objects the whole level makes, as the scene limits count them.
  std::size_t objectsMade(const LevelDocument& doc) const;
  std::size_t objectsMade(const Json& object) const;

 private:
  std::optional<std::string> refusePlacing(const LevelDocument& doc, const std::vector<Json>& added,
                                           const std::vector<std::uint64_t>& leaving) const;
  TemplateSize templateSize_;
};

// A piece's place for the limits of the level: where its origin is, and for spawn points whether
// another stands on it.
std::optional<std::string> outsideTheLevel(const Json& object);

// What is wrong with the level as it stands, in the words the editor shows: no start, no end, no
// runner, more than one of them, an end before the start, spawn points on one another, pieces
// outside the level. Empty when there is nothing to say.
std::vector<std::string> levelProblems(const LevelDocument& doc);

}  // namespace editor
