#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/Binding.h"
#include "platform/ui/PointerHandler.h"

namespace platform {

class RectTransform;

// A value between minValue and maxValue, set by dragging across the slider's rectangle (the
// pointer's x) or by code. A fill and a handle, children of the slider, are placed from the value:
// the fill's right anchor and the handle's anchors follow it.
class UISlider : public Component, public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  std::vector<Binding> onValueChanged;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;

  static void declare(ComponentDecl<UISlider>& d);

  float value() const { return value_; }
  // Clamps (and rounds, with wholeNumbers) the value; calls onValueChanged when it changed.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  // Where the value lies from minValue (0) to maxValue (1).
  float normalizedValue() const;

  void pointerDown(const PointerEvent& e) override;
  void pointerDrag(const PointerEvent& e) override;

 protected:
  void awake() override;

 private:
  float clampValue(float v) const;
  bool store(float v);  // true when the value changed
  void dragTo(const PointerEvent& e);
  void placeParts();

  float value_ = 0;
};

}  // namespace platform
