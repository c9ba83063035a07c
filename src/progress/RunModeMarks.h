#pragma once
#include "platform/Component.h"
#include "platform/ui/UIText.h"

namespace game {

// Marks of the run on a screen (the HUD, the tally): one shown only in practice, one only while the run
// is assisted (played below full speed at some moment), with the assist speed of the moment.
class RunModeMarks : public platform::Component {
 public:
  platform::Handle<platform::GameObject> practiceMark;
  platform::Handle<platform::GameObject> assistMark;
  platform::Handle<platform::UIText> assistText;

  static void declare(platform::ComponentDecl<RunModeMarks>& d);

 protected:
  void onEnable() override { refresh(); }
  void update() override { refresh(); }

 private:
  void refresh();
  void placeSideBySide();
  int shownPercent_ = 0;  // the assist speed the text says
};

}  // namespace game
