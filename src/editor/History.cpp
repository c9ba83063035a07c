/*
 * Keeps the edits in one list that done_ splits into applied and undone: undo steps it back, redo
 * forward.
 */
#include "editor/History.h"

namespace editor {

const Edit& History::perform(LevelDocument& doc, Edit edit) {
  doc.apply(edit);
  edits_.resize(done_);
  edits_.push_back(std::move(edit));
  ++done_;
  ++version_;
  // The reference may dangle after the next perform, which can reallocate edits_.
  return edits_.back();
}

const Edit* History::undo(LevelDocument& doc) {
  if (!canUndo()) return nullptr;
  const Edit& edit = edits_[--done_];
  doc.revert(edit);
  ++version_;
  return &edit;
}

const Edit* History::redo(LevelDocument& doc) {
  if (!canRedo()) return nullptr;
  const Edit& edit = edits_[done_++];
  doc.apply(edit);
  ++version_;
  return &edit;
}

}  // namespace editor
