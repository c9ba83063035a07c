#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class Canvas;
class GameObject;

// Turns the frame's mouse and touch input into presses, drags, releases and clicks on the user
// interface, before the frame ticks. A press goes to the topmost object hit (canvases by sorting
// order, later siblings and children in front of earlier ones), or to the nearest ancestor of it that
// has a pointer handler; an object hit without one anywhere above it swallows the press. Inactive
// objects, disabled components and empty rectangles never take hits.
//
// There is one per engine, made on first use: UIEventSystem::of(engine).
class UIEventSystem : public EngineSystem {
 public:
  // What headless runs and tests use; the window back end sets the real size.
  static constexpr Vec2 kDefaultWindowSize{1280, 720};

  static UIEventSystem& of(Engine& engine);

  explicit UIEventSystem(Engine& engine) : engine_(engine) {}
  UIEventSystem(const UIEventSystem&) = delete;
  UIEventSystem& operator=(const UIEventSystem&) = delete;

  // The window's size in the pixels input positions are given in.
  void setWindowSize(Vec2 size) { windowSize_ = size; }
  Vec2 windowSize() const { return windowSize_; }

  // Enabled canvases back to front: by sorting order, then in the order they were made.
  const std::vector<Canvas*>& canvases();

  struct Hit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
  };
  // The topmost object under a window pixel that takes pointer hits, and its canvas.
  Hit hitTest(Vec2 windowPixel);

  // Whether the pointer's press (kMousePointer or a finger id) landed on the user interface and is still
  // down: such a press belongs to the interface, not to the game under it.
  bool pointerTaken(int pointerId) const;

  // Canvases join while they are enabled.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  void beforeUpdates() override;

  // What a player does on the interface that a game may answer, with a sound for instance: a pointer
  // went down on a button that takes it, or moved a slider to a new value (`sliderPlace`, 0 to 1 along
  // its track, is where the last one stands).
  Event buttonPressed;
  Event sliderMoved;
  float sliderPlace() const { return sliderPlace_; }
  void tellSliderMoved(float place) {
    sliderPlace_ = place;
    sliderMoved.invoke();
  }

 private:
  struct Press {
    int pointerId;
    Handle<GameObject> target;
    Handle<Canvas> canvas;
  };
  void readMouse();
  void readTouches();
  void press(int pointerId, Vec2 windowPixel);
  void drag(int pointerId, Vec2 windowPixel);
  // A release over the pressed object clicks it; a lost pointer never does.
  void release(int pointerId, Vec2 windowPixel, bool lost);
  Press* findPress(int pointerId);
  GameObject* handlerUnder(Vec2 windowPixel);

  Engine& engine_;
  Vec2 windowSize_ = kDefaultWindowSize;
  std::vector<Canvas*> canvases_;
  std::vector<Press> presses_;
  void keepTakenPointersThatAreDown();
  std::vector<int> taken_;           // pointers held down since their press hit the interface
  std::vector<int> takenThisFrame_;  // presses of this frame that hit it (a quick click is already up)
  float sliderPlace_ = 0;
};

}  // namespace platform
