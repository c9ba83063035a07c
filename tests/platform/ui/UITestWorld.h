#pragma once
// A world with the interface components, a scripted pointer and a few probes for what the
// interface calls.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/PlatformComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UISlider.h"
#include "support/TestWorld.h"

namespace ui_test {

// Counts calls bound to it, reading the slider of its object when there is one.
class CallProbe : public platform::Component {
 public:
  int calls = 0;
  std::vector<float> sliderValues;

  static void declare(platform::ComponentDecl<CallProbe>& d) { d.action("Note", &CallProbe::Note); }
  void Note() {
    ++calls;
    if (auto* slider = gameObject().getComponent<platform::UISlider>()) sliderValues.push_back(slider->value());
  }
};

// Notes each press the moment it goes down, with the frame it happened in.
class PressProbe : public platform::Component, public platform::PointerDownReceiver {
 public:
  std::vector<int> pressFrames;
  static int frame;

  static void declare(platform::ComponentDecl<PressProbe>&) {}
  void onPointerDown() override { pressFrames.push_back(frame); }
};
inline int PressProbe::frame = 0;

inline void registerUiTestTypes(platform::ComponentRegistry& r) {
  platform::registerPlatformComponents(r);
  r.add<CallProbe>("CallProbe");
  r.add<PressProbe>("PressProbe");
}

// Window pixels for a 1280 x 720 window over a canvas of reference height 720: one unit per pixel,
// canvas y = 720 - pixel y.
class UIWorld : public testing_support::TestWorld {
 public:
  UIWorld() : TestWorld(registerUiTestTypes) { PressProbe::frame = 0; }

  // One frame whose input is what `feed` adds.
  template <class Feed>
  void frame(Feed feed) {
    engine->input().beginFrame();
    feed(engine->input());
    ++PressProbe::frame;
    engine->runFrame(1.0 / 60.0);
  }
  void mouseDown(platform::Vec2 at) { frame([&](platform::Input& in) { in.pressMouse(0, at); }); }
  void mouseMove(platform::Vec2 at) { frame([&](platform::Input& in) { in.moveMouse(at); }); }
  void mouseUp(platform::Vec2 at) { frame([&](platform::Input& in) { in.releaseMouse(0, at); }); }
  void click(platform::Vec2 at) {
    mouseDown(at);
    mouseUp(at);
  }

  platform::GameObject* hitAt(platform::Vec2 at) { return platform::UIEventSystem::of(*engine).hitTest(at).object; }
  // Any object by name, active or not; a missing one fails the test with an exception.
  platform::GameObject& object(const std::string& name) const {
    for (auto& candidate : engine->objects())
      if (candidate->name() == name) return *candidate;
    throw std::runtime_error("no object \"" + name + "\"");
  }
  template <class T>
  T& component(const std::string& name) const {
    if (T* c = object(name).getComponent<T>()) return *c;
    throw std::runtime_error("no such component on \"" + name + "\"");
  }
};

}  // namespace ui_test
