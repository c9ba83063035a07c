#pragma once
#include "platform/Coroutine.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"

namespace platform {

class Clock;
class Log;
class Routine;
template <class T>
class Task;
struct PromiseBase;

// Resumes the game's routines and asynchronous operations on the game thread, once per frame
// tick, in the order they started waiting. A coroutine whose owner is destroyed is never resumed
// again; its frame is freed.
class Scheduler {
 public:
  // Room for the routines of a busy level (every jump's dust is timed by one), made at once.
  Scheduler(const Clock& clock, Log& log) : clock_(clock), log_(log) {
    roots_.reserve(64);
    waits_.reserve(64);
    resuming_.reserve(64);
  }
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait; it then belongs to the scheduler.
  void start(Routine routine, std::shared_ptr<LifeToken> owner);
  // Starts an operation nobody awaits; `owner` may be a token that never dies.
  template <class T>
  void detach(Task<T> task, std::shared_ptr<LifeToken> owner);

  // The frame's resume step: every wait whose time has come (or that waits a frame) resumes once.
  void resumeDue();
  // Frees every coroutine now (the engine is shutting down).
  void clear();

  void waitSeconds(std::coroutine_handle<> h, std::shared_ptr<LifeToken> owner, double seconds);
  void waitFrame(std::coroutine_handle<> h, std::shared_ptr<LifeToken> owner);

  std::size_t runningCount() const { return roots_.size(); }

 private:
  struct Root {
    std::coroutine_handle<> handle;
    PromiseBase* promise;
    std::shared_ptr<LifeToken> owner;
  };
  struct Wait {
    std::coroutine_handle<> handle;
    std::shared_ptr<LifeToken> owner;
    double until;  // game time; < 0 for "next frame"
  };

  void adopt(std::coroutine_handle<> h, PromiseBase& promise, std::shared_ptr<LifeToken> owner);
  void reapRoots();

  const Clock& clock_;
  Log& log_;
  std::vector<Root> roots_;
  std::vector<Wait> waits_;
  std::vector<Wait> resuming_;  // the waits of the frame being resumed
};

}  // namespace platform
