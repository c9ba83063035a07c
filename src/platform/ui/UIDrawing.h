#pragma once
#include "platform/Math.h"

namespace platform {

class Engine;
class Painter;

// Draws every enabled canvas of the engine back to front on `painter`, in window pixels for a
// window of `windowSize`: within a canvas parents before children and earlier siblings before later
// ones; on one object its image, then its text. Plain boxes go as triangles, other images as pictures
// the painter may keep from frame to frame, texts line by line.
void drawUserInterface(Engine& engine, Painter& painter, Vec2 windowSize);

}  // namespace platform
