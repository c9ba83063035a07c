#pragma once
#include "platform/Coroutine.h"
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/Handle.h"

namespace platform {

class Scheduler;

// What every coroutine of the game carries: who owns it (it stops when the owner is destroyed),
// the scheduler that resumes it, and who awaits it.
struct PromiseBase {
  // Coroutine frames come from the recycler: a dust puff's routine is made for every jump.
  static void* operator new(std::size_t bytes) { return recycler::take(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { recycler::give(block, bytes); }

  std::shared_ptr<LifeToken> owner;
  Scheduler* scheduler = nullptr;
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
};

// A timed routine: a coroutine started on a component that waits game-clock seconds or frames.
//   Routine Blink() { co_await WaitForSeconds{1.2}; doIt(); }
// Start it with Component::startRoutine; it runs at once up to its first wait.
class Routine {
 public:
  struct promise_type : PromiseBase {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  ~Routine() { destroy(); }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  void destroy() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

// An asynchronous operation with a result. It starts when awaited (from a routine or another task)
// or when handed to Scheduler::detach; it resumes on the game thread once per frame tick while it
// polls with `co_await NextFrame{}`.
template <class T>
class Task {
 public:
  struct promise_type : PromiseBase {
    std::optional<T> value;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    template <class V>
    void return_value(V&& v) { value.emplace(std::forward<V>(v)); }
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  ~Task() { destroy(); }

  bool done() const { return handle_ && handle_.done(); }
  // The result once done; rethrows what the operation raised.
  T& result() {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    return *handle_.promise().value;
  }

  // Awaiting a task from another coroutine: it inherits the awaiting coroutine's owner.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    auto& mine = handle_.promise();
    mine.continuation = awaiting;
    mine.owner = awaiting.promise().owner;
    mine.scheduler = awaiting.promise().scheduler;
    return handle_;
  }
  T await_resume() { return std::move(result()); }

  Handle release() { return std::exchange(handle_, {}); }
  Handle handle() const { return handle_; }

 private:
  void destroy() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

// Waits this many seconds of scaled game time; stands still while the time scale is 0.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h);
  void await_resume() const noexcept {}
};

// Waits until the next frame tick.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h);
  void await_resume() const noexcept {}
};

}  // namespace platform

#include "platform/Scheduler.h"

namespace platform {

template <class P>
void WaitForSeconds::await_suspend(std::coroutine_handle<P> h) {
  h.promise().scheduler->waitSeconds(h, h.promise().owner, seconds);
}

template <class P>
void NextFrame::await_suspend(std::coroutine_handle<P> h) {
  h.promise().scheduler->waitFrame(h, h.promise().owner);
}

}  // namespace platform

namespace platform {

template <class T>
void Scheduler::detach(Task<T> task, std::shared_ptr<LifeToken> owner) {
  auto h = task.release();
  if (h) adopt(h, h.promise(), std::move(owner));
}

}  // namespace platform
