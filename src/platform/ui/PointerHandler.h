#pragma once
#include "platform/Math.h"

namespace platform {

// The mouse's pointer number; touches use their finger numbers (0 and up).
inline constexpr int kMousePointer = -1;

struct PointerEvent {
  int pointerId = kMousePointer;
  Vec2 windowPosition;      // window pixels, origin top left, y down
  Vec2 position;            // canvas units of the canvas the press began on, origin bottom left, y up
  bool overTarget = true;   // whether the pointer is over the object it went down on
};

// A component of a UI object that follows a pointer from the moment it goes down on its object
// until it comes up. The object that takes a press is the topmost one hit, or the nearest of its
// ancestors with a handler; the calls of that press then all go to that object.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void pointerDown(const PointerEvent&) {}
  // Every frame the pressed pointer is held, moved or not.
  virtual void pointerDrag(const PointerEvent&) {}
  // The pointer came up (anywhere) or was lost; a click follows when it came up over the object.
  virtual void pointerUp(const PointerEvent&) {}
  virtual void pointerClick(const PointerEvent&) {}
};

// For game components that act the moment a pointer goes down on their object (a jump pad on the
// screen, a press sound), not on release.
class PointerDownReceiver {
 public:
  virtual ~PointerDownReceiver() = default;
  virtual void onPointerDown() = 0;
};

}  // namespace platform
