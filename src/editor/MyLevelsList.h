#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UIText.h"

namespace editor {

// The lobby's list of the player's own levels, a page of rows at a time: each row's Play plays the
// level as a single level with the tally (nothing is kept, and the main menu comes back after it), its
// Edit opens it in the level editor; New starts a new level in the editor. A level that the last proof
// found cannot be finished is marked so; one that does not load is marked and not played.
class MyLevelsList : public platform::Component {
 public:
  std::vector<platform::Handle<platform::GameObject>> rows;
  std::vector<platform::Handle<platform::UIText>> names;
  platform::Handle<platform::GameObject> empty;
  platform::Handle<platform::UIText> page;
  platform::Handle<platform::GameObject> previous;
  platform::Handle<platform::GameObject> next;

  static void declare(platform::ComponentDecl<MyLevelsList>& d);

  void Play(int row);
  void Edit(int row);
  void NewLevel();
  void NextPage();
  void PreviousPage();

 protected:
  void onEnable() override { refresh(); }

 private:
  void refresh();
  const std::string* levelOfRow(int row) const;

  std::vector<std::string> levels_;
  std::vector<std::string> broken_;  // levels that would not load when played
  int page_ = 0;
};

}  // namespace editor
