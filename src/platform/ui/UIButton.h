#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/content/Binding.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class UIImage;

// A button: a pointer that goes down and comes up on it clicks it, which calls `onClick`. It tints
// the UIImage of its object by its state. A button that is not interactable still takes the hit
// (nothing under it reacts) but does nothing.
class UIButton : public Component, public PointerHandler {
 public:
  bool interactable = true;
  std::vector<Binding> onClick;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color disabledColor{0.75f, 0.75f, 0.75f, 0.5f};

  static void declare(ComponentDecl<UIButton>& d);

  void setInteractable(bool on);
  // Held down by a pointer that is over it now.
  bool pressed() const;
  // Calls onClick when interactable, as a pointer's click does.
  void click();

  void pointerDown(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerClick(const PointerEvent& e) override;

 protected:
  void awake() override { applyTint(); }
  void update() override { applyTint(); }
  void onDisable() override;

 private:
  struct Press {
    int pointerId;
    bool over;
  };
  void setPress(int pointerId, bool over);
  void applyTint();

  std::vector<Press> presses_;
};

}  // namespace platform
