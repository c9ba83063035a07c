#pragma once
// The scene and template targets: the input is one file of the content folder, which is parsed and
// checked like `--check-content` does; a file that passes is built into a headless engine and run for a
// few frames, as `--headless` would.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "app/Registry.h"
#include "game/ProcessState.h"
#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"

namespace fuzz {

constexpr int kFramesRun = 30;

class SceneHarness {
 public:
  SceneHarness() {
    app::registerAllComponents(registry_);
    folder_.linkGameContent();
    // One library for the whole run: the game's templates and sounds are read and made once.
    library_ = std::make_unique<platform::ContentLibrary>(folder_.root(), registry_);
  }

  void run(platform::SceneDocument::Kind kind, const std::uint8_t* data, std::size_t size) {
    const bool isScene = kind == platform::SceneDocument::Kind::Scene;
    folder_.write(isScene ? "scenes/Fuzz.json" : "templates/Fuzz.json", text(data, size));
    library_->forget(kind, "Fuzz");
    try {
      if (!isScene) {
        library_->templ("Fuzz");
        return;
      }
      library_->scene("Fuzz");
      play();
    } catch (const platform::ContentFailure& failure) {
      (void)failure.what();  // the messages are made, as the game prints them
    }
  }

 private:
  void play() {
    game::resetProcessState();
    platform::Engine engine(registry_, *library_);
    engine.random().setSeed(1);
    engine.loadSceneNow("Fuzz");
    for (int frame = 0; frame < kFramesRun && !engine.failed(); ++frame) {
      engine.input().beginFrame();
      engine.runFrame(1.0 / 60.0);
    }
  }

  ScratchFolder folder_;
  platform::ComponentRegistry registry_;
  std::unique_ptr<platform::ContentLibrary> library_;
};

}  // namespace fuzz
