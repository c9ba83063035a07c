#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "checker/TrialResult.h"
#include "checker/Trials.h"

namespace checker {

// In a forked copy: it stops when the process it was copied from (`parent`) goes, since it would have
// no one to answer; and at once when that one has gone already.
void stopWithParent(int parent);

// Work done in forked copies of this process. fork() copies the whole game as it stands, so a trial
// plays on from any frame without replaying the level from its start, and copies run side by side.
//
// sweep() forks one sweeping copy that plays the level on and branches copies off where it chooses;
// each copy does its work and sends a fixed-size result back here. Nothing in this process changes:
// after the sweep it stands where it stood.
class ForkedCopies {
 public:
  // In the sweeping copy: branches a copy off the game as it stands now.
  class Sweep {
   public:
    // `work` fills the result's `size` bytes.
    void launch(int id, const std::function<void(char* result)>& work);

   private:
    friend class ForkedCopies;
    Sweep(int resultFd, int parallel, std::size_t size) : resultFd_(resultFd), parallel_(parallel), size_(size) {}
    void waitForOne();
    void waitForAll();

    int resultFd_;
    int parallel_;
    std::size_t size_;
    int running_ = 0;
    bool copyFailed_ = false;
  };

  // At most `parallel` copies work at a time.
  explicit ForkedCopies(int parallel) : parallel_(parallel < 1 ? 1 : parallel) {}

  // Runs `body` in a forked copy and returns the results its copies sent, `size` bytes each, by id
  // from 0 to count - 1. Throws std::runtime_error when a copy could not be made or stopped without
  // an answer.
  std::vector<std::string> sweep(int count, std::size_t size, const std::function<void(Sweep&)>& body) const;
  // The same with `shares` sweeping copies side by side, each running body(sweep, share, shares) for
  // its share of the work (share from 0), each forking at most its share of the copies at a time: a
  // sweeping copy makes its copies one by one, so several make many more in the same time.
  std::vector<std::string> sweep(int count, std::size_t size, const std::function<void(Sweep&, int share, int shares)>& body,
                                 int shares) const;

  // A number of copies that keeps the cores of the machine busy, within reason.
  static int defaultParallel();
  int parallel() const { return parallel_; }

 private:
  int parallel_;
};

// ForkedCopies for one kind of plain result.
template <class Result>
class Forked {
  static_assert(std::is_trivially_copyable_v<Result>, "results travel as bytes");

 public:
  class Sweep {
   public:
    void launch(int id, const std::function<Result()>& work) {
      sweep_.launch(id, [&work](char* out) {
        const Result r = work();
        std::memcpy(out, &r, sizeof r);
      });
    }

   private:
    friend class Forked;
    explicit Sweep(ForkedCopies::Sweep& sweep) : sweep_(sweep) {}
    ForkedCopies::Sweep& sweep_;
  };

  explicit Forked(int parallel) : copies_(parallel) {}

  std::vector<Result> sweep(int count, const std::function<void(Sweep&)>& body) const {
    return sweep(count, [&body](Sweep& s, int, int) { body(s); }, 1);
  }
  std::vector<Result> sweep(int count, const std::function<void(Sweep&, int share, int shares)>& body, int shares) const {
    const auto bytes = copies_.sweep(
        count, sizeof(Result),
        [&body](ForkedCopies::Sweep& s, int share, int all) {
          Sweep typed(s);
          body(typed, share, all);
        },
        shares);
    std::vector<Result> results(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) std::memcpy(&results[i], bytes[i].data(), sizeof(Result));
    return results;
  }
  int parallel() const { return copies_.parallel(); }

 private:
  ForkedCopies copies_;
};

// Trials as branches of the running game: sweeping copies play `from` on along the batch's base input
// and fork a copy at each trial's parting frame, which plays the trial and sends its result back. Several
// sweeping copies share a large batch.
class ForkedTrials : public Trials {
 public:
  explicit ForkedTrials(int parallel) : copies_(parallel) {}
  Job<std::vector<TrialResult>> play(LevelRun& from, const TrialBatch& batch) const override;

 private:
  Forked<TrialResult> copies_;
};

}  // namespace checker
