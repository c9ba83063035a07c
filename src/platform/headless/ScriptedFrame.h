#pragma once

namespace platform {

class Engine;
class InputScript;

// The length of every frame of a headless run.
inline constexpr double kScriptedFrameDelta = 1.0 / 60.0;

// One frame as every headless run plays it: the frame's scripted input goes into the engine's input,
// then the engine runs a frame of kScriptedFrameDelta.
void runScriptedFrame(Engine& engine, const InputScript& input, int frame);

}  // namespace platform
