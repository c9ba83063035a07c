#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/content/Binding.h"
#include "platform/content/ComponentRegistry.h"

namespace platform {

// A small state machine driven by named triggers, for screen transitions and scripted sequences.
// Each state lasts `duration` seconds of game time (scaled by the animator's speed) and may then move
// on to `next`; named triggers jump to a state from wherever the animator is. Events fire bound calls
// when a state's time passes their moment. What a state looks like is up to the components that read
// the animator (its state name and progress).
class StateAnimator : public Component {
 public:
  struct StateEvent {
    float time = 0;
    Binding call;
    static void declare(RecordDecl<StateEvent>& d) {
      d.field("time", &StateEvent::time);
      d.field("call", &StateEvent::call);
    }
  };
  struct State {
    std::string name;
    float duration = 0;  // 0: the state holds until a trigger
    std::string next;
    std::vector<StateEvent> events;
    static void declare(RecordDecl<State>& d) {
      d.field("name", &State::name);
      d.field("duration", &State::duration);
      d.field("next", &State::next);
      d.field("events", &State::events);
    }
  };
  struct Transition {
    std::string trigger;
    std::string to;
    std::vector<std::string> from;  // states it leaves from; empty: any state
    static void declare(RecordDecl<Transition>& d) {
      d.field("trigger", &Transition::trigger);
      d.field("to", &Transition::to);
      d.field("from", &Transition::from);
    }
    bool leavesFrom(const std::string& state) const;
  };

  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string initial;
  float speed = 1;

  static void declare(ComponentDecl<StateAnimator>& d);

  // Fires a named trigger: the first of its transitions that leaves from the current state is taken.
  // A trigger none of whose transitions leaves from here changes nothing (a screen already uncovered
  // stays so); an unknown one is logged and changes nothing.
  void SetTrigger(const std::string& trigger);
  void play(const std::string& state);

  const std::string& stateName() const { return current_; }
  float stateTime() const { return stateTime_; }
  // 0 to 1 through a timed state; 1 for a state that holds.
  float progress() const;
  const std::string& lastTrigger() const { return lastTrigger_; }

 protected:
  void awake() override;
  void update() override;

 private:
  const State* find(const std::string& name) const;

  std::string current_;
  std::string lastTrigger_;
  float stateTime_ = 0;
};

}  // namespace platform
