/*
 * Steps the engine by one fixed-length frame, opening the input's frame before apply() adds that
 * frame's events.
 */
#include "platform/headless/ScriptedFrame.h"

#include "platform/Engine.h"
#include "platform/headless/InputScript.h"

namespace platform {

void runScriptedFrame(Engine& engine, const InputScript& input, int frame) {
  engine.input().beginFrame();
  input.apply(frame, engine.input());
  engine.runFrame(kScriptedFrameDelta);
}

}  // namespace platform
