/*
 * Runs coroutines from their first step to the release of their frames. A started coroutine goes
 * through adopt, which records it as a root and runs it to its first wait; awaiters then queue
 * handles in waits_, and resumeDue resumes those that are due. Roots own their frames, while a
 * wait holds a bare handle that must not be used once its owner is dead.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Routine.h"

namespace platform {

namespace {
bool alive(const std::shared_ptr<LifeToken>& owner) { return owner && owner->alive; }

std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

Scheduler::~Scheduler() { clear(); }

void Scheduler::start(Routine routine, std::shared_ptr<LifeToken> owner) {
  auto h = routine.release();
  if (h) adopt(h, h.promise(), std::move(owner));
}

// The promise is filled in before the first resume because awaiters reach the scheduler and owner
// through it. Reaping afterwards frees a coroutine that ended without waiting.
void Scheduler::adopt(std::coroutine_handle<> h, PromiseBase& promise, std::shared_ptr<LifeToken> owner) {
  promise.owner = std::move(owner);
  promise.scheduler = this;
  roots_.push_back({h, &promise, promise.owner});
  h.resume();
  reapRoots();
}

void Scheduler::waitSeconds(std::coroutine_handle<> h, std::shared_ptr<LifeToken> owner, double seconds) {
  // At game time 10, a wait of 1.2 seconds falls due at 11.2.
  waits_.push_back({h, std::move(owner), clock_.time() + seconds});
}

void Scheduler::waitFrame(std::coroutine_handle<> h, std::shared_ptr<LifeToken> owner) {
  waits_.push_back({h, std::move(owner), -1});
}

void Scheduler::resumeDue() {
  reapRoots();
  // Waits added while resuming belong to the next frame. The two lists trade places every frame,
  // so their memory is kept.
  std::vector<Wait>& current = resuming_;
  current.clear();
  current.swap(waits_);
  const double now = clock_.time();
  for (std::size_t i = 0; i < current.size(); ++i) {
    Wait& w = current[i];
    if (!alive(w.owner)) continue;  // its frame is freed with its root
    // A small tolerance keeps waits of whole frame counts exact despite rounding.
    const bool due = w.until < 0 || now + 1e-9 >= w.until;
    if (!due) {
      waits_.push_back(std::move(w));
      continue;
    }
    w.handle.resume();
  }
  current.clear();
  reapRoots();
}

void Scheduler::reapRoots() {
  for (std::size_t i = 0; i < roots_.size();) {
    Root& r = roots_[i];
    const bool done = r.handle.done();
    if (!done && alive(r.owner)) {
      ++i;
      continue;
    }
    if (done && r.promise->error) log_.error("A routine stopped on an error: " + describe(r.promise->error));
    // Copied because erase invalidates r; the root leaves the list before destroy runs the
    // destructors of the frame's locals.
    auto handle = r.handle;
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
    handle.destroy();
  }
}

void Scheduler::clear() {
  waits_.clear();
  // Walking a local list keeps those destructors from changing it midway.
  auto roots = std::move(roots_);
  roots_.clear();
  for (auto& r : roots) r.handle.destroy();
}

}  // namespace platform
