#pragma once
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "support/TempDir.h"

namespace testing_support {

// An engine over a temporary content folder, for tests that write their own scenes and templates.
// The engine runs headless at 60 frames per second with a fixed seed and an in-memory store.
class TestWorld {
 public:
  explicit TestWorld(std::function<void(platform::ComponentRegistry&)> registerTypes = {}) {
    if (registerTypes) registerTypes(registry);
    content = std::make_unique<platform::ContentLibrary>(dir.path(), registry);
    engine = std::make_unique<platform::Engine>(registry, *content);
    engine->random().setSeed(1234);
  }

  void scene(const std::string& name, const std::string& json) const { dir.write("scenes/" + name + ".json", json); }
  void templ(const std::string& name, const std::string& json) const { dir.write("templates/" + name + ".json", json); }

  void load(const std::string& name) { engine->loadSceneNow(name); }
  void frames(int n, double delta = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      engine->input().beginFrame();
      engine->runFrame(delta);
    }
  }
  // One frame whose input is fed by `feed` after the frame's input state was aged.
  void frame(const std::function<void(platform::Input&)>& feed, double delta = 1.0 / 60.0) {
    engine->input().beginFrame();
    feed(engine->input());
    engine->runFrame(delta);
  }
  platform::GameObject* find(const std::string& name) const { return engine->findByName(name); }

  TempDir dir;
  platform::ComponentRegistry registry;
  std::unique_ptr<platform::ContentLibrary> content;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace testing_support
