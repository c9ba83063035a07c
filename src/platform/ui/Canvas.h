#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UIRect.h"

namespace platform {

// The root of a user-interface tree. It spans the whole window; one canvas unit is
// windowHeight / referenceHeight pixels, so the interface grows with the window's height while
// anchors keep it fitting any width. Windows narrower than 4:3 scale it by their width instead, so
// that a 4:3 interface always fits across. Canvases with a higher sorting order are in front.
class Canvas : public Component {
 public:
  float referenceHeight = 720;
  int sortingOrder = 0;

  static void declare(ComponentDecl<Canvas>& d);

  // A canvas with a reference height of 0 or less cannot be laid out; it is neither drawn nor hit.
  bool usable() const { return referenceHeight > 0; }
  float pixelsPerUnit(Vec2 windowSize) const;
  // The whole window in canvas units: {0, 0, windowWidth / pixelsPerUnit, windowHeight / pixelsPerUnit}.
  UIRect rect(Vec2 windowSize) const;
  Vec2 toCanvas(Vec2 windowPixel, Vec2 windowSize) const;
  Vec2 toWindow(Vec2 canvasPoint, Vec2 windowSize) const;
  // Breaks ties between canvases of equal sorting order: the later canvas is in front.
  std::uint64_t sequence() const { return sequence_; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  std::uint64_t sequence_ = 0;
};

}  // namespace platform
