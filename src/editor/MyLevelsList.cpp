/*
 * Fills a fixed set of rows with one page of the player's saved levels and acts on their buttons.
 * refresh() takes the names from the editor session's files, brings the page into range and sets
 * rows, labels and page buttons; it runs when the component is enabled, on paging and after a
 * failed load. A button hands over its row number, which levelOfRow() turns into a place in the
 * list refresh() last built. Edit and NewLevel give the session its level before the editor is
 * opened.
 */
#include "editor/MyLevelsList.h"

#include <algorithm>

#include <fmt/format.h>

#include "editor/EditorDoor.h"
#include "editor/EditorSession.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"

namespace editor {

namespace {

constexpr std::size_t kLongestName = 12;  // characters a row shows of a name; longer ones end in "..."
constexpr const char* kReturnScene = "MainMenu";

std::string shortened(const std::string& name) {
  // A name of 12 characters stays whole; one of 13 keeps its first 10 and gains three dots.
  return name.size() <= kLongestName ? name : name.substr(0, kLongestName - 2) + "...";
}

}  // namespace

void MyLevelsList::declare(platform::ComponentDecl<MyLevelsList>& d) {
  d.describe(
      "The lobby's list of the player's own levels (docs/editor.md): one row of `rows` per level, its name in `names`, "
      "and buttons bound to `Play` and `Edit` with the row's number from 0; `NewLevel` starts one in the editor.");
  d.field("rows", &MyLevelsList::rows).doc("The rows, top to bottom; a row without a level is switched off.");
  d.field("names", &MyLevelsList::names).doc("Each row's name label.");
  d.field("empty", &MyLevelsList::empty).doc("Shown while there is no level of one's own.");
  d.field("page", &MyLevelsList::page).doc("Says which page of the list shows.");
  d.field("previous", &MyLevelsList::previous).doc("The button to the page before; shown when there is one.");
  d.field("next", &MyLevelsList::next).doc("The button to the page after; shown when there is one.");
  d.action("Play", &MyLevelsList::Play);
  d.action("Edit", &MyLevelsList::Edit);
  d.action("NewLevel", &MyLevelsList::NewLevel);
  d.action("NextPage", &MyLevelsList::NextPage);
  d.action("PreviousPage", &MyLevelsList::PreviousPage);
}

void MyLevelsList::refresh() {
  const EditorSession& session = EditorSession::of(engine());
  // A file named like one of the game's own scenes is not the player's level to play: it is left out.
  levels_.clear();
  // badName() returns the reason for a refusal, so an empty result is what lets a name in.
  for (const std::string& name : session.files().names())
    if (!LevelFiles::badName(name, [this](const std::string& n) { return engine().content().sceneExistsInFolder(n); })) levels_.push_back(name);
  // At least 1, since it divides below and `rows` may be empty.
  const int perPage = std::max<int>(1, static_cast<int>(rows.size()));
  // Rounds up: 11 levels on 5 rows make (11 + 4) / 5 = 3 pages. No levels still make one page.
  const int pages = std::max(1, (static_cast<int>(levels_.size()) + perPage - 1) / perPage);
  // NextPage and PreviousPage step without checking and rely on this, as does a list that has
  // grown shorter. It has to come before levelOfRow(), which reads page_.
  page_ = std::clamp(page_, 0, pages - 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string* level = levelOfRow(static_cast<int>(i));
    if (rows[i]) rows[i]->setActive(level != nullptr);
    // `names` is a separate list and may be shorter than `rows` or hold an empty handle.
    if (!level || i >= names.size() || !names[i]) continue;
    std::string mark;
    if (std::find(broken_.begin(), broken_.end(), *level) != broken_.end()) mark = "\n(does not load)";
    else if (session.files().markedUnfinishable(*level)) mark = "\n(unfinished)";
    names[i]->setText(shortened(*level) + mark);
  }
  if (empty) empty->setActive(levels_.empty());
  if (page) page->setText(pages > 1 ? fmt::format("{} of {}", page_ + 1, pages) : "");
  if (previous) previous->setActive(page_ > 0);
  if (next) next->setActive(page_ + 1 < pages);
}

// Row 2 on page_ 1 with 5 rows is level 7, counted from 0. The pointer leads into levels_ and is
// good only until the next refresh(); a row without a level gives null.
const std::string* MyLevelsList::levelOfRow(int row) const {
  const std::size_t at = static_cast<std::size_t>(page_) * rows.size() + static_cast<std::size_t>(row);
  return row >= 0 && static_cast<std::size_t>(row) < rows.size() && at < levels_.size() ? &levels_[at] : nullptr;
}

void MyLevelsList::Play(int row) {
  const std::string* level = levelOfRow(row);
  if (!level) return;
  platform::ContentLibrary& content = engine().content();
  // The name has to be tied to its file before scene() can look it up.
  content.setSceneFile(*level, EditorSession::of(engine()).files().fileFor(*level));
  // A level that does not load would stop the game: it is marked instead, and opening it in the
  // editor shows its problems.
  try {
    content.scene(*level);
  } catch (const platform::ContentFailure&) {
    // The name is copied before refresh() runs, because refresh() clears levels_ and leaves
    // `level` pointing at nothing.
    broken_.push_back(*level);
    refresh();
    return;
  }
  EditorDoor::playLevel(engine(), *level, kReturnScene);
}

void MyLevelsList::Edit(int row) {
  const std::string* level = levelOfRow(row);
  if (!level) return;
  EditorSession::of(engine()).openSaved(*level);
  EditorDoor::openEditor(engine());
}

void MyLevelsList::NewLevel() {
  EditorSession::of(engine()).openNew();
  EditorDoor::openEditor(engine());
}

void MyLevelsList::NextPage() {
  ++page_;
  refresh();
}

void MyLevelsList::PreviousPage() {
  --page_;
  refresh();
}

}  // namespace editor
