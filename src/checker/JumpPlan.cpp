/*
 * Turns a jump plan into button events, a down and then an up for each jump: a jump of {10, 18}
 * gives down at frame 10, up at 18.
 */
#include "checker/JumpPlan.h"

namespace checker {

platform::InputScript scriptFor(const JumpPlan& plan, platform::InputScript::Header header) {
  std::vector<platform::InputScript::Event> events;
  for (const Jump& jump : plan)
    for (const bool down : {true, false}) {
      platform::InputScript::Event e;
      e.kind = platform::InputScript::Event::Kind::Button;
      e.button = "Jump";
      e.frame = down ? jump.press : jump.release;
      e.down = down;
      events.push_back(e);
    }
  return platform::InputScript(std::move(events), std::move(header));
}

}  // namespace checker
