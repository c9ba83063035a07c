#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/Pieces.h"

namespace editor {

// One top-level object of the level, as the scene file holds it.
struct Entry {
  std::uint64_t id = 0;  // the editor's own, never written: stays with the object through every edit
  PieceKind kind = PieceKind::Other;
  Json object;

  bool operator==(const Entry&) const = default;
};

// One object of the level coming, going or changing: `before` empty for one that comes, `after`
// empty for one that goes. `index` is its place in the level's list before and after the change.
struct EntryChange {
  std::uint64_t id = 0;
  std::size_t index = 0;
  std::optional<Entry> before, after;
};

// What one command of the editor does to the level (placing, moving, deleting, pasting, a world):
// its changes in the order they are made, undone in the reverse order.
struct Edit {
  std::string what;  // for the editor's messages: "Placed Ground 8", "Moved 3 pieces"
  std::vector<EntryChange> changes;
};

// The level the editor edits: the scene file's data, the list of its top-level objects in file
// order and the file's other keys. Every edit goes through apply() and revert(), so an edit undone
// leaves the document, and the text it writes, as they were before it.
class LevelDocument {
 public:
  // The document of a scene file's text, or nothing, with `why` saying what is wrong with its form.
  // Whether the scene loads is the content checker's to say: this reads any scene file's shape.
  static std::optional<LevelDocument> fromText(const std::string& text, std::string& why);

  // The scene file: its keys, then one top-level object a line.
  std::string text() const;

  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* entry(std::uint64_t id) const;
  std::optional<std::size_t> indexOf(std::uint64_t id) const;
  // The first object of a kind, or null.
  const Entry* first(PieceKind kind) const;
  std::size_t count(PieceKind kind) const;
  // The world its backdrop shows (the meadow for a level without one).
  World world() const;

  bool hasName(const std::string& name) const;
  // `prefix` and the lowest number above those in use: "Ground 12".
  std::string freshName(const std::string& prefix) const;
  // A fresh id for an object an edit brings in. Ids are the editor's, not the level's: handing one out
  // changes nothing of the document.
  std::uint64_t newId() const { return nextId_++; }

  void apply(const Edit& edit);
  void revert(const Edit& edit);

 private:
  void change(std::uint64_t id, std::size_t index, const std::optional<Entry>& from, const std::optional<Entry>& to);

  Json head_ = Json::object();  // the file's keys, "objects" among them (its list kept in entries_)
  std::vector<Entry> entries_;
  mutable std::uint64_t nextId_ = 1;
};

// A JSON value on one line, with a space after each ':' and ',' as the game's own files write them.
std::string compactJson(const Json& value);

}  // namespace editor
