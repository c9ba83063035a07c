#pragma once
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/Coroutine.h"

namespace checker {

// Work of the checker that may stop part way and go on later: a coroutine that another job awaits
// (`co_await job`) or a driver runs. Where the work may all be done at once (the desktop's proofs and
// --check-level) run() does it; where it must share the game thread with the frames (a browser),
// resumeFor() does a slice of it at a time, stopping at the first Breather once the slice's time is up.
template <class T>
class Job;

namespace job_detail {

// The jobs awaiting one another, from the one a driver runs to the innermost: where work goes on next,
// and until when the slice under way may run.
struct Chain {
  std::coroutine_handle<> next;
  std::optional<std::chrono::steady_clock::time_point> until;
  bool over() const { return until && std::chrono::steady_clock::now() >= *until; }
};

struct PromiseBase {
  std::coroutine_handle<> continuation;  // the job awaiting this one, if any
  Chain* chain = nullptr;
  std::exception_ptr error;

  std::suspend_always initial_suspend() noexcept { return {}; }
  struct Finished {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> done) noexcept {
      PromiseBase& p = done.promise();
      p.chain->next = p.continuation;  // null once the outermost job is done
      return p.continuation ? p.continuation : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  Finished final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Job<T> get_return_object();
  void return_value(T v) { value = std::move(v); }
  T take() {
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};

template <>
struct Promise<void> : PromiseBase {
  Job<void> get_return_object();
  void return_void() {}
  void take() {
    if (error) std::rethrow_exception(error);
  }
};

}  // namespace job_detail

template <class T>
class Job {
 public:
  using promise_type = job_detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  explicit Job(Handle h) : handle_(h) {}
  Job(Job&& o) noexcept : handle_(std::exchange(o.handle_, {})), chain_(std::move(o.chain_)) {}
  Job& operator=(Job&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
      chain_ = std::move(o.chain_);
    }
    return *this;
  }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  ~Job() {
    if (handle_) handle_.destroy();
  }

  // Awaited by another job: it starts now, and the awaiting job goes on with its result.
  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    promise_type& p = handle_.promise();
    p.continuation = awaiting;
    p.chain = awaiting.promise().chain;
    p.chain->next = handle_;
    return handle_;
  }
  T await_resume() { return handle_.promise().take(); }

  // Run by a driver: all of it now...
  T run() {
    begin();
    while (chain_->next) chain_->next.resume();
    return handle_.promise().take();
  }
  // ... or as much as `seconds` allow, up to the next Breather past them; true once it is done.
  bool resumeFor(double seconds) {
    if (!chain_) begin();
    chain_->until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    if (chain_->next) chain_->next.resume();
    return !chain_->next;
  }
  // The result of a job resumeFor() has done.
  T result() { return handle_.promise().take(); }

 private:
  void begin() {
    chain_ = std::make_unique<job_detail::Chain>();
    handle_.promise().chain = chain_.get();
    chain_->next = handle_;
  }

  Handle handle_;
  std::unique_ptr<job_detail::Chain> chain_;  // set once the job is run by a driver
};

template <class T>
Job<T> job_detail::Promise<T>::get_return_object() {
  return Job<T>(Job<T>::Handle::from_promise(*this));
}
inline Job<void> job_detail::Promise<void>::get_return_object() { return Job<void>(Job<void>::Handle::from_promise(*this)); }

// A place where a slice of work may end: once the slice's time is up, the job stops here and goes on
// at the next slice; with time left, or when the job runs all at once, it does not stop.
struct Breather {
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> here) noexcept {
    job_detail::Chain* chain = here.promise().chain;
    if (!chain->over()) return false;  // goes on at once
    chain->next = here;
    return true;
  }
  void await_resume() const noexcept {}
};

}  // namespace checker
