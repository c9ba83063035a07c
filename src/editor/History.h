#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "editor/LevelDocument.h"

namespace editor {

// The edits made to a level, to undo and redo without limit. Each edit keeps only what it changed,
// so a long session of small moves costs little.
class History {
 public:
  // Applies the edit and keeps it; whatever was undone before can no longer be redone.
  const Edit& perform(LevelDocument& doc, Edit edit);
  // The edit undone or redone, or null when there is none.
  const Edit* undo(LevelDocument& doc);
  const Edit* redo(LevelDocument& doc);

  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < edits_.size(); }
  std::size_t undoable() const { return done_; }
  // Counts every edit performed, undone or redone: a level's state is known by it.
  std::size_t version() const { return version_; }

 private:
  std::vector<Edit> edits_;
  std::size_t done_ = 0;  // edits_[0, done_) are applied
  std::size_t version_ = 0;
};

}  // namespace editor
