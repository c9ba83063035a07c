/*
 * Runs a state machine whose current state is kept by name and looked up again when needed. Each
 * update() advances the state's time, fires the events it passed and then follows `next`, while
 * SetTrigger() can jump at any moment, even from inside an event's call. Both change state through
 * play(), which also restarts the time. While the current name matches no state, update() does
 * nothing, and a trigger can still lead out.
 */
#include "platform/StateAnimator.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

void StateAnimator::declare(ComponentDecl<StateAnimator>& d) {
  d.describe(
      "A small state machine driven by named triggers, for screen transitions and scripted sequences. Each state "
      "lasts `duration` seconds of game time and then moves on to `next` (a `duration` of 0 holds); a trigger "
      "jumps to the state its transition names; `events` call operations at moments of a state.");
  d.field("states", &StateAnimator::states).doc("The states: `name`, `duration`, `next`, `events` (each `time` and `call`).");
  d.field("transitions", &StateAnimator::transitions)
      .doc("For each trigger name, the state it jumps to (`to`) and, in `from`, the states it leaves from (left out or "
           "empty: any state); a trigger fired in a state none of its transitions leaves from changes nothing.");
  d.field("initial", &StateAnimator::initial).doc("The state at the start; empty: the first state.");
  d.field("speed", &StateAnimator::speed).doc("How fast states run (0 freezes the animator).");
  d.state("state", &StateAnimator::current_);
  d.state("stateTime", &StateAnimator::stateTime_);
  d.action("SetTrigger", &StateAnimator::SetTrigger);
}

void StateAnimator::awake() { play(initial.empty() && !states.empty() ? states.front().name : initial); }

const StateAnimator::State* StateAnimator::find(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void StateAnimator::play(const std::string& state) {
  current_ = state;
  stateTime_ = 0;
}

bool StateAnimator::Transition::leavesFrom(const std::string& state) const {
  return from.empty() || std::find(from.begin(), from.end(), state) != from.end();
}

// The first transition in list order that has this trigger and may leave the current state wins. A
// trigger that is listed but blocked here is ignored silently; one that no transition lists is
// logged as an error.
void StateAnimator::SetTrigger(const std::string& trigger) {
  bool known = false;
  for (const auto& t : transitions) {
    if (t.trigger != trigger) continue;
    known = true;
    if (!t.leavesFrom(current_)) continue;
    lastTrigger_ = trigger;
    play(t.to);
    return;
  }
  if (!known)
    engine().log().error(fmt::format("Animator on {} has no trigger {}", quotedText(gameObject().path(), 300), quotedText(trigger)));
}

// Holding and unknown states count as complete; the cap matters for a state without `next`, whose
// time runs on past its duration.
float StateAnimator::progress() const {
  const State* s = find(current_);
  if (!s || s->duration <= 0) return 1;
  return std::min(1.0f, stateTime_ / s->duration);
}

void StateAnimator::update() {
  const State* s = find(current_);
  if (!s) return;
  const float before = stateTime_;
  stateTime_ += engine().clock().deltaTime() * speed;
  // A copy, because an event's call may fire a trigger that overwrites current_; the remaining
  // events then belong to a state already left.
  const std::string state = current_;
  for (const auto& e : s->events) {
    // An event fires once, in the tick whose time span (before, now] holds its moment; a moment of 0
    // fires in the state's first tick.
    const bool reached = e.time <= stateTime_ && (e.time > before || (before == 0 && e.time == 0));
    if (reached) {
      e.call.invoke();
      if (current_ != state) return;  // the call moved the animator on
    }
  }
  // Checked after the events, so one placed exactly at the duration still fires. Time beyond the
  // duration is dropped: at 1.05 of 1 second, the next state starts from 0.
  if (s->duration > 0 && stateTime_ >= s->duration && !s->next.empty()) play(s->next);
}

}  // namespace platform
