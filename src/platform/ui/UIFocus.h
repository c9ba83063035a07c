#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Canvas;

// Lets the keys and a controller reach the buttons and sliders under its object: the arrow keys or the
// pad move the focus to the nearest one that way, Return, Space or the controller's south button press
// the one in focus, and left and right move a slider in focus. Only the frontmost group shown reacts
// (by its canvas's order), and the focus shows (as `ring` around what has it) only once a key or the
// pad moved it in a group: a pointer or a touch hides it, and the frames of a level between menus
// forget it, so a tap or a jump never presses a button by surprise.
class FocusGroup : public Component {
 public:
  Handle<GameObject> first;    // focused by the first move (default: the first button or slider under the group)
  Handle<RectTransform> ring;  // drawn around what has the focus, in the group's canvas
  float ringPadding = 12;      // canvas units the ring stands out around it

  static void declare(ComponentDecl<FocusGroup>& d);

  // What has the focus, or null while none shows.
  GameObject* focused() const { return focused_.get(); }
  // Puts the focus on `item` (a button or slider under the group) and shows it.
  void focus(GameObject& item);
  void hideFocus();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  friend class FocusGroups;
  std::vector<GameObject*> reachable() const;
  GameObject* nearest(GameObject& from, Vec2 direction) const;
  void move(Vec2 direction);
  void press();
  void placeRing();
  Canvas* canvasOf() const;

  Handle<GameObject> focused_;
};

// The groups shown, and whether the keys are steering the interface: the engine extension that tells
// each group whether it is the frontmost. FocusGroups::of(engine).
class FocusGroups : public EngineSystem {
 public:
  static FocusGroups& of(Engine& engine);
  explicit FocusGroups(Engine& engine) : engine_(engine) {}

  void add(FocusGroup& group);
  void remove(FocusGroup& group);
  FocusGroup* frontmost() const;
  // A key or the pad moved a focus: groups shown from now on show theirs at once, until a pointer
  // goes down or no group is shown for a frame.
  bool steering() const { return steering_; }
  void steer() { steering_ = true; }

  void beforeUpdates() override;

 private:
  Engine& engine_;
  std::vector<FocusGroup*> groups_;
  bool steering_ = false;
};

}  // namespace platform
