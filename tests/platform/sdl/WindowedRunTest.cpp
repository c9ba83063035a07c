// The windowed game's loop on SDL's offscreen driver: it runs and draws frames, tells the focus hook,
// lets input go when the focus is lost, and ends with the game's quit or a content failure.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/WindowedRun.h"
#include "platform/PlatformComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

// Asks the game to quit, or loads a broken scene, after some frames.
class Ending : public Component {
 public:
  int afterFrames = 10;
  bool brokenScene = false;
  // Ties the JSON field names to the members: a scene that gives only "afterFrames": 8 leaves
  // brokenScene at its initial false.
  static void declare(ComponentDecl<Ending>& d) {
    d.field("afterFrames", &Ending::afterFrames);
    d.field("brokenScene", &Ending::brokenScene);
  }

 protected:
  void update() override {
    // Counts first and compares for equality, so the component acts once, in its afterFrames-th
    // update, and does nothing in later ones.
    if (++frames_ != afterFrames) return;
    if (brokenScene)
      engine().loadScene("Broken");
    else
      engine().requestQuit();
  }

 private:
  int frames_ = 0;
};

class WindowedRunTest : public ::testing::Test {
 protected:
  // Ending must be registered beside the platform's own types, as the scenes below name it by this
  // string.
  static void registerTypes(ComponentRegistry& r) {
    registerPlatformComponents(r);
    r.add<Ending>("Ending");
  }
  void SetUp() override {
    // Drivers chosen in the environment still win over these.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    options.windowWidth = 320;
    options.windowHeight = 180;
  }
  // Hints belong to the whole process, so they are put back for the tests that run after this one.
  void TearDown() override {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  // The argument is one component's JSON object, pasted into the "End" object's list as it stands.
  void scene(const std::string& ending) {
    world.scene("S", R"({"format": 1, "objects": [
      {"name": "Box", "components": [{"type": "SpriteRenderer"}]},
      {"name": "End", "components": [)" + ending + "]}]}");
  }

  testing_support::TestWorld world{registerTypes};
  app::Options options;
};

TEST_F(WindowedRunTest, RunsUntilTheGameQuitsAndTellsTheFocusHook) {
  scene(R"({"type": "Ending", "afterFrames": 8})");
  app::WindowedRun run(*world.engine, options);
  std::vector<bool> told;
  run.onFocusChanged = [&](bool focused) { told.push_back(focused); };
  int frames = 0;
  // Starts true so that the test fails if frame 4 is never reached.
  bool spaceHeldAfterLoss = true;
  run.beforeFrame = [&](Vec2 size) {
    EXPECT_EQ(size, (Vec2{320, 180}));
    ++frames;
    if (frames == 3) world.engine->input().pressKey(keys::Space);
    // The events are pushed during a frame, and their effect is looked for later: Space is pressed
    // and the focus lost in frame 3, and frame 4 must find the key released.
    if (frames == 3 || frames == 5) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = frames == 3 ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
      SDL_PushEvent(&e);
    }
    if (frames == 4) spaceHeldAfterLoss = world.engine->input().getKey(keys::Space);
  };
  int overlays = 0;
  run.drawOverlay = [&](Painter&, Vec2) { ++overlays; };

  EXPECT_EQ(run.run("S"), 0);
  EXPECT_EQ(frames, 8);
  // beforeFrame runs in all 8 frames, but the quit comes in the eighth update, so the overlay is
  // reached 7 times.
  EXPECT_EQ(overlays, 7) << "the frame that quits is not drawn";
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_FALSE(spaceHeldAfterLoss);
}

TEST_F(WindowedRunTest, TheDefaultFocusHookPausesTheGame) {
  scene(R"({"type": "Ending", "afterFrames": 4})");
  app::WindowedRun run(*world.engine, options);
  // A value that no pause would give, so the 0 expected below can only come from the reading in
  // frame 2.
  float scaleWhileAway = -1;
  run.beforeFrame = [&](Vec2) {
    // onFocusChanged is left as WindowedRun sets it up. The loss is pushed in frame 1, the time
    // scale read in frame 2, and the return pushed there, so that the scale is back at 1 at the
    // end.
    if (world.engine->clock().frameCount() == 1) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      SDL_PushEvent(&e);
    } else if (world.engine->clock().frameCount() == 2) {
      scaleWhileAway = world.engine->clock().timeScale();
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      SDL_PushEvent(&e);
    }
  };
  EXPECT_EQ(run.run("S"), 0);
  EXPECT_EQ(scaleWhileAway, 0);
  EXPECT_EQ(world.engine->clock().timeScale(), 1);
}

TEST_F(WindowedRunTest, AContentFailureWhilePlayingEndsWithStatus2) {
  scene(R"({"type": "Ending", "afterFrames": 3, "brokenScene": true})");
  // No type of this name is registered, so the scene fails only when Ending loads it in its third
  // update, with the loop already running. The run must then return 2 instead of letting the
  // failure out.
  world.scene("Broken", R"({"format": 1, "objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
  app::WindowedRun run(*world.engine, options);
  EXPECT_EQ(run.run("S"), 2);
  EXPECT_TRUE(world.engine->failed());
}

}  // namespace
