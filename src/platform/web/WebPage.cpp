#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <utility>

#include "platform/PreferenceStore.h"

// clang-format off
EM_JS(void, leapway_safe_area_insets, (float* out), {
  const probe = document.getElementById("safe-area");
  const style = probe ? getComputedStyle(probe) : null;
  const ratio = window.devicePixelRatio || 1;
  ["paddingLeft", "paddingTop", "paddingRight", "paddingBottom"].forEach((side, i) => {
    HEAPF32[(out >> 2) + i] = style ? (parseFloat(style[side]) || 0) * ratio : 0;
  });
});

EM_JS(void, leapway_keep_data_folder, (), {
  if (Module.leapwayKeepLevels) Module.leapwayKeepLevels();
});

EM_JS(void, leapway_use_full_sharpness, (int full), {
  if (Module.leapwayUseFullSharpness) Module.leapwayUseFullSharpness(full !== 0);
});

EM_JS(void, leapway_first_frame_drawn, (), {
  Module.leapwayFirstFrameAt = performance.now();
  if (Module.onLeapwayFirstFrame) Module.onLeapwayFirstFrame();
});
// clang-format on

namespace platform::web {

ScreenInsets safeAreaInsets() {
  float sides[4] = {};
  leapway_safe_area_insets(sides);
  return {sides[0], sides[1], sides[2], sides[3]};
}

void keepDataFolder() { leapway_keep_data_folder(); }

void firstFrameDrawn() { leapway_first_frame_drawn(); }

void followSharpnessSetting(const PreferenceStore& prefs) {
  static int told = -1;  // the page starts capped; it hears only of changes
  const int full = prefs.GetInt(kFullSharpness, 0) != 0 ? 1 : 0;
  if (full == told) return;
  told = full;
  leapway_use_full_sharpness(full);
}

namespace {

void callFrame(void* frame) {
  auto& call = *static_cast<std::function<bool()>*>(frame);
  if (!call()) emscripten_cancel_main_loop();
}

}  // namespace

void runEveryAnimationFrame(std::function<bool()> frame) {
  // The loop outlives this call: the page calls it for as long as the game runs.
  auto* kept = new std::function<bool()>(std::move(frame));
  // 0 frames per second: the browser's own pace (requestAnimationFrame); no simulated endless loop,
  // so this returns and main() ends while the page goes on.
  emscripten_set_main_loop_arg(callFrame, kept, 0, 0);
}

}  // namespace platform::web
