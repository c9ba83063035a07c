#pragma once
#include <vector>

#include "platform/headless/InputScript.h"

namespace checker {

// One jump as a player makes it: the jump button goes down at the start of frame `press` and up at
// the start of frame `release`.
struct Jump {
  int press = 0;
  int release = 0;
};

// The jumps of an attempt, in order, each released before the next is pressed.
using JumpPlan = std::vector<Jump>;

// The plan as scripted input: the "Jump" button down and up, as an input file names it.
platform::InputScript scriptFor(const JumpPlan& plan, platform::InputScript::Header header = {});

}  // namespace checker
