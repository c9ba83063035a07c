/*
 * Plays a batch of trials by forking twice: the calling process forks sweeping copies, and each of
 * these forks one copy per trial. Trial copies write records of id plus result bytes straight into
 * a single pipe, which the calling process reads until it closes. Failures travel separately, as
 * exit statuses passed from trial copy to sweeping copy to caller, where they become one
 * exception. The caller must read the pipe before it waits for the sweeping copies, or a full pipe
 * would block them all.
 */
#include "checker/ForkedTrials.h"

#ifndef __EMSCRIPTEN__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace checker {

namespace {

constexpr int kMostParallel = 16;

// A copy never returns into the code that forked it: it leaves at once, without running the
// destructors or flushing the buffers it shares with the process it was copied from.
[[noreturn]] void leave(int status) { ::_exit(status); }

// A write may take only part of the bytes or be interrupted by a signal, so it goes on from where
// it got to.
bool writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads one whole record; false at the end of the stream.
bool readAll(int fd, char* bytes, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    // A record cut short by the end of the stream counts as no record.
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// A copy killed by a signal has no exit code, so WIFEXITED must hold first.
bool exitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Trials a sweeping copy takes on at the least: one more sweep costs a replay of the frames up to its share.
constexpr int kTrialsPerShare = 6;

}  // namespace

// Trials are played in order of parting frame, so a sweeping copy passes each frame once. Results
// still come back in batch order, because launch() gets the trial's original index as id.
Job<std::vector<TrialResult>> ForkedTrials::play(LevelRun& from, const TrialBatch& batch) const {
  const int count = static_cast<int>(batch.trials.size());
  std::vector<int> byParting(batch.trials.size());
  for (int i = 0; i < count; ++i) byParting[static_cast<std::size_t>(i)] = i;
  std::stable_sort(byParting.begin(), byParting.end(), [&](int a, int b) {
    return batch.trials[static_cast<std::size_t>(a)].parts < batch.trials[static_cast<std::size_t>(b)].parts;
  });
  // 20 trials give 20 / 6 = 3 shares if that many may run in parallel; share 1 then takes sorted
  // positions 6 to 12.
  const int shares = std::clamp(count / kTrialsPerShare, 1, copies_.parallel());
  co_return copies_.sweep(
      count,
      [&](Forked<TrialResult>::Sweep& sweep, int share, int all) {
        for (int k = count * share / all; k < count * (share + 1) / all; ++k) {
          const Trial& trial = batch.trials[static_cast<std::size_t>(byParting[static_cast<std::size_t>(k)])];
          // Stops one frame short, so the copy itself plays the parting frame with its own input.
          from.runTo(trial.parts - 1, batch.base);
          sweep.launch(byParting[static_cast<std::size_t>(k)], [&] {
            return from.playOn(trial.input, trial.watchFrom, trial.lastFrame, trial.rejoin ? &*trial.rejoin : nullptr);
          });
        }
      },
      shares);
}

void stopWithParent(int parent) {
#ifndef __EMSCRIPTEN__  // nothing forks in a browser
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
  // The parent may have gone before prctl() took effect, and then no signal would come.
  if (::getppid() != parent) leave(1);
}

int ForkedCopies::defaultParallel() {
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency() may return 0 when the count is unknown, which becomes 1 here.
  return std::clamp(static_cast<int>(cores), 1, kMostParallel);
}

void ForkedCopies::Sweep::launch(int id, const std::function<void(char* result)>& work) {
  while (running_ >= parallel_) waitForOne();
  // Taken before the fork, since the copy needs its parent's id to compare with getppid().
  const pid_t self = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    copyFailed_ = true;
    return;
  }
  if (pid == 0) {
    stopWithParent(self);
    // The id leads the record; a record is far below PIPE_BUF, so records never interleave.
    std::string record(sizeof id + size_, '\0');
    std::memcpy(record.data(), &id, sizeof id);
    try {
      work(record.data() + sizeof id);
    } catch (...) {
      leave(1);  // never back into the sweep's code: the sweep reports the missing answer
    }
    leave(writeAll(resultFd_, record.data(), record.size()) ? 0 : 1);
  }
  ++running_;
}

void ForkedCopies::Sweep::waitForOne() {
  int status = 0;
  const pid_t pid = ::waitpid(-1, &status, 0);
  if (pid < 0) {
    // Nothing was reaped, so running_ stays as it is and the caller's loop waits again.
    if (errno == EINTR) return;
    running_ = 0;  // no copies left to wait for
    return;
  }
  --running_;
  if (!exitedCleanly(status)) copyFailed_ = true;
}

void ForkedCopies::Sweep::waitForAll() {
  while (running_ > 0) waitForOne();
}

std::vector<std::string> ForkedCopies::sweep(int count, std::size_t size, const std::function<void(Sweep&)>& body) const {
  return sweep(count, size, [&body](Sweep& s, int, int) { body(s); }, 1);
}

std::vector<std::string> ForkedCopies::sweep(int count, std::size_t size, const std::function<void(Sweep&, int, int)>& body,
                                             int shares) const {
  if (sizeof(int) + size > PIPE_BUF) throw std::logic_error("a forked copy's result must fit in one pipe write");
  shares = std::clamp(shares, 1, parallel_);
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error(std::string("the checker cannot make a pipe: ") + std::strerror(errno));
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t self = ::getpid();
  std::vector<pid_t> sweepers;
  bool forkFailed = false;
  for (int share = 0; share < shares && !forkFailed; ++share) {
    const pid_t sweeper = ::fork();
    if (sweeper < 0) {
      forkFailed = true;
      break;
    }
    if (sweeper == 0) {
      stopWithParent(self);
      ::close(fds[0]);
      // The limit is split between the sweeping copies: 16 over 3 shares lets each run 5 at a
      // time.
      Sweep sweep(fds[1], std::max(1, parallel_ / shares), size);
      try {
        body(sweep, share, shares);
      } catch (...) {
        // Copies already launched must still be waited for, so the exception only sets the flag.
        sweep.copyFailed_ = true;
      }
      sweep.waitForAll();
      leave(sweep.copyFailed_ ? 1 : 0);
    }
    sweepers.push_back(sweeper);
  }
  ::close(fds[1]);
  std::vector<std::string> results(static_cast<std::size_t>(count));
  std::vector<bool> seen(results.size(), false);
  std::string record(sizeof(int) + size, '\0');
  // Ends once every write end is closed, which is why this process closed its own.
  while (readAll(fds[0], record.data(), record.size())) {
    int id = -1;
    std::memcpy(&id, record.data(), sizeof id);
    if (id < 0 || id >= count) continue;
    results[static_cast<std::size_t>(id)] = record.substr(sizeof id);
    seen[static_cast<std::size_t>(id)] = true;
  }
  ::close(fds[0]);
  bool clean = !forkFailed;
  // Each sweeping copy is waited for even after a failure, so none is left a zombie.
  for (const pid_t sweeper : sweepers) {
    int status = 0;
    while (::waitpid(sweeper, &status, 0) < 0 && errno == EINTR) {
    }
    clean = clean && exitedCleanly(status);
  }
  if (forkFailed && sweepers.empty()) throw std::runtime_error(std::string("the checker cannot fork: ") + std::strerror(errno));
  if (!clean || std::find(seen.begin(), seen.end(), false) != seen.end())
    throw std::runtime_error("a copy of the checker stopped without an answer (the game crashed or the machine ran out of processes)");
  return results;
}

}  // namespace checker
