#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UIFieldTypes.h"

namespace platform {

// Text in its object's rectangle: one or more lines ("\n" breaks them), aligned within the rectangle.
class UIText : public Component {
 public:
  float fontSize = 32;
  Color color{1, 1, 1, 1};
  bool bold = false;
  TextFace face = TextFace::Plain;
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  bool raycastTarget = false;
  // Drawn this many times as large as `fontSize`, from the letters made at `fontSize` (a counter's
  // pop); set by code, not by scenes.
  float zoom = 1;

  static void declare(ComponentDecl<UIText>& d);

  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }

 private:
  std::string text_;
};

}  // namespace platform
