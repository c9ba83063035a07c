#include "checker/JumpSearch.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace checker {

namespace {

// A jump pressed earlier than this before the runner would die lands before the danger.
constexpr int kReach = 80;
constexpr int kCoarseStep = 3;
const std::vector<int> kCoarseHolds = {1, 8, 20, 60};
const std::vector<int> kFineHolds = {1, 2, 3, 4, 5, 7, 9, 11, 14, 17, 21, 26, 32, 40, 50, 60, 75};
// For a coin, which many a level has out of reach, a finer look costs less: every other frame.
constexpr int kCoinFineStep = 2;
const std::vector<int> kCoinFineHolds = {1, 3, 5, 8, 12, 17, 24, 32, 45};
// A jump is judged this long after the place it had to get past.
constexpr int kHorizon = 90;
// Alive this long without reaching the end, the runner has stopped somewhere.
constexpr int kLongestCoast = 3600;
// Standing on the ground only this many frames longer than without the jump is no progress.
constexpr int kProgress = 2;
constexpr int kMostBacktracks = 6;
constexpr const char* kContentFailed =
    "the level stopped on a content problem while it was being checked: play it with --headless to see the problem";
// Frames of room on each side of a press that a player can hit without trying hard.
constexpr int kComfortableRoom = 6;
// A coin is reached by a jump pressed at most this long before the runner would pass under it, and the
// jump is judged this long after, the runner standing again.
constexpr int kCoinReach = 60;
constexpr int kCoinHorizon = 45;

// Progress is standing on the ground further on: dying later in the same gap (a floatier fall) is none.
bool getsPast(const TrialResult& r, const TrialResult& coast) {
  if (r.kind == TrialResult::Finished) return true;
  if (r.landedFrame == 0) return false;
  return r.kind == TrialResult::Survived || (r.kind == TrialResult::Died && r.lastGroundFrame > coast.lastGroundFrame + kProgress);
}

int kindRank(TrialResult::Kind kind) {
  switch (kind) {
    case TrialResult::Finished: return 2;
    case TrialResult::Survived: return 1;
    default: return 0;
  }
}

bool sameOutcome(const TrialResult& a, const TrialResult& b) {
  return a.kind == b.kind && a.endFrame == b.endFrame && a.landedFrame == b.landedFrame && a.coins == b.coins;
}

}  // namespace

JumpSearch::JumpSearch(NewRun newRun, const Trials& trials, Aim aim)
    : newRun_(std::move(newRun)), trials_(trials), aim_(aim) {}

Job<SearchResult> JumpSearch::run() {
  run_ = newRun_();
  coast_ = co_await scout();
  for (;;) {
    if (coast_.kind == TrialResult::Failed) throw std::runtime_error(kContentFailed);
    if (aim_ == Aim::MostCoins && coast_.missedCoinFrame > 0) {
      Segment segment = co_await forCoin();
      if (segment.options.empty()) {
        // No jump takes this coin: the search gives it up and looks at the next one.
        run_->passCoinsUpTo(coast_.missedCoinX);
        coast_ = co_await scout();
        continue;
      }
      segments_.push_back(std::move(segment));
      co_await commit(segments_.back());
      continue;
    }
    if (coast_.kind == TrialResult::Finished) {
      SearchResult done;
      done.finished = true;
      done.plan = plan_;
      co_return done;
    }
    if (coast_.kind == TrialResult::Survived) {
      // Neither dead nor at the end after a minute: the runner stands still, and no jump moves it.
      furthest_ = coast_;
      std::string("the runner stops").copy(furthest_.cause, sizeof furthest_.cause - 1);
      co_return notFinished();
    }
    noteEnd(coast_);
    Segment segment = co_await pastDanger();
    if (segment.options.empty()) {
      if (!co_await backtrack()) co_return notFinished();
      continue;
    }
    segments_.push_back(std::move(segment));
    co_await commit(segments_.back());
  }
}

// The jumps that get past where the runner would die.
Job<JumpSearch::Segment> JumpSearch::pastDanger() {
  Segment segment;
  segment.start = run_->frame() + 1;
  segment.coast = coast_;
  segment.lastPress = coast_.endFrame - 1;
  segment.firstPress = std::max(segment.start, coast_.endFrame - kReach);
  segment.horizon = coast_.endFrame + kHorizon;
  segment.coinsPassedUpTo = run_->coinsPassedUpTo();
  segment.options = co_await jumpsFor(segment);
  co_return segment;
}

// The jumps that take the first coin the runner would go past, and live on.
Job<JumpSearch::Segment> JumpSearch::forCoin() {
  Segment segment;
  segment.start = run_->frame() + 1;
  segment.coast = coast_;
  segment.forCoin = true;
  segment.lastPress = coast_.missedCoinFrame - 1;
  segment.firstPress = std::max(segment.start, coast_.missedCoinFrame - kCoinReach);
  segment.horizon = coast_.missedCoinFrame + kCoinHorizon;
  // A danger soon after the coin: the jump must get past it too.
  if (coast_.kind == TrialResult::Died && coast_.endFrame <= segment.horizon) segment.horizon = coast_.endFrame + kHorizon;
  segment.coinsPassedUpTo = run_->coinsPassedUpTo();
  if (segment.firstPress <= segment.lastPress) segment.options = co_await jumpsFor(segment);
  co_return segment;
}

bool JumpSearch::accepts(const Segment& segment, const TrialResult& r) const {
  if (!segment.forCoin) return getsPast(r, segment.coast);
  const bool tookIt = r.missedCoinFrame == 0 || r.missedCoinX > segment.coast.missedCoinX;
  const bool livesOn = r.kind == TrialResult::Finished || r.kind == TrialResult::Survived ||
                       (segment.coast.kind == TrialResult::Died && getsPast(r, segment.coast));
  return tookIt && livesOn;
}

// Where the runner gets without another jump, from the frame after the last one.
Job<TrialResult> JumpSearch::scout() {
  const int start = run_->frame() + 1;
  TrialBatch batch;
  batch.base = scriptFor(plan_);
  batch.trials.push_back({start, batch.base, start, start + kLongestCoast, std::nullopt});
  co_return (co_await trials_.play(*run_, batch)).front();
}

Job<std::vector<JumpSearch::Option>> JumpSearch::jumpsFor(const Segment& segment) {
  std::vector<Option> found = co_await tryJumps(segment, kCoarseStep, kCoarseHolds);
  // A narrow window can fall between the coarse presses, or need a hold between the coarse ones.
  if (found.empty()) {
    if (segment.forCoin) co_return co_await tryJumps(segment, kCoinFineStep, kCoinFineHolds);
    co_return co_await tryJumps(segment, 1, kFineHolds);
  }
  // Aimed at coins, the best jump past a danger may still go past a coin that a press or hold between
  // the coarse ones would take (a bounce off an enemy to a coin above it): those are tried too.
  if (aim_ == Aim::MostCoins && !segment.forCoin && found.front().result.missedCoinFrame != 0) {
    std::vector<Option> finer = co_await tryJumps(segment, kCoinFineStep, kCoinFineHolds);
    found.insert(found.end(), finer.begin(), finer.end());
    auto outcome = [](const TrialResult& r) {
      return std::make_tuple(kindRank(r.kind), r.kind == TrialResult::Died ? r.lastGroundFrame : 0, r.coins);
    };
    std::stable_sort(found.begin(), found.end(), [&](const Option& a, const Option& b) { return outcome(a.result) > outcome(b.result); });
  }
  co_return found;
}

Job<std::vector<JumpSearch::Option>> JumpSearch::tryJumps(const Segment& segment, int pressStep, const std::vector<int>& holds) {
  std::vector<Option> tried;
  for (int press = segment.lastPress; press >= segment.firstPress; press -= pressStep)
    for (int hold : holds) tried.push_back({{press, press + hold}, {}});
  std::sort(tried.begin(), tried.end(), [](const Option& a, const Option& b) { return a.jump.press < b.jump.press; });

  TrialBatch batch;
  batch.base = scriptFor(plan_);
  for (const Option& option : tried) {
    JumpPlan plan = plan_;
    plan.push_back(option.jump);
    batch.trials.push_back({option.jump.press, scriptFor(plan), option.jump.press, segment.horizon, std::nullopt});
  }
  const auto results = co_await trials_.play(*run_, batch);

  std::vector<Option> successes;
  for (std::size_t i = 0; i < tried.size(); ++i) {
    tried[i].result = results[i];
    if (results[i].kind == TrialResult::Failed) throw std::runtime_error(kContentFailed);
    noteEnd(results[i]);
    if (accepts(segment, results[i])) successes.push_back(tried[i]);
  }
  rank(successes, tried, pressStep);
  co_return successes;
}

// Best first: the furthest outcome; then a jump with room on both sides, as a player needs it; then
// the most coins; then the most room on the tighter side and in all, the shorter hold, the later press.
// Aimed at coins, the most coins come before the room.
void JumpSearch::rank(std::vector<Option>& successes, const std::vector<Option>& tried, int pressStep) const {
  std::map<std::pair<int, int>, bool> passed;  // (hold, press)
  for (const Option& o : tried) passed[{o.jump.release - o.jump.press, o.jump.press}] = false;
  for (const Option& o : successes) passed[{o.jump.release - o.jump.press, o.jump.press}] = true;
  auto room = [&](const Option& o) {
    const int hold = o.jump.release - o.jump.press;
    auto side = [&](int direction) {
      int n = 0;
      for (int p = o.jump.press + direction * pressStep;; p += direction * pressStep) {
        auto it = passed.find({hold, p});
        if (it == passed.end() || !it->second) return n;
        ++n;
      }
    };
    return std::make_pair(std::min(side(-1), side(1)), side(-1) + side(1));
  };
  auto key = [&](const Option& o) {
    const TrialResult& r = o.result;
    const auto [space, window] = room(o);
    const bool coinsFirst = aim_ == Aim::MostCoins;
    return std::make_tuple(kindRank(r.kind), r.kind == TrialResult::Died ? r.lastGroundFrame : 0, coinsFirst ? r.coins : 0,
                           std::min(space * pressStep, kComfortableRoom), r.coins, space, window,
                           -(o.jump.release - o.jump.press), o.jump.press);
  };
  std::stable_sort(successes.begin(), successes.end(), [&](const Option& a, const Option& b) { return key(a) > key(b); });
}

Job<void> JumpSearch::commit(Segment& segment) {
  Option& option = segment.options[segment.chosen];
  co_await releaseOnLanding(option, segment);
  plan_.push_back(option.jump);
  run_->runTo(option.jump.release, scriptFor(plan_));
  // The trial went on without another jump after its release: where it ended is where this
  // attempt ends without one, unless it was stopped alive at its horizon.
  coast_ = option.result.kind == TrialResult::Survived ? co_await scout() : option.result;
}

// A press held on after the landing keeps the next press from coming: let go as the runner comes
// down instead, when that leaves the outcome as good. (Holding on is not always the same: a runner
// who walks off a ledge still holding falls more slowly.)
Job<void> JumpSearch::releaseOnLanding(Option& option, const Segment& segment) {
  const int landing = option.result.landedFrame;
  if (landing == 0 || option.jump.release <= landing - 1 || landing - 1 <= option.jump.press) co_return;
  JumpPlan plan = plan_;
  plan.push_back({option.jump.press, landing - 1});
  TrialBatch batch;
  batch.base = scriptFor(plan);
  batch.trials.push_back({run_->frame() + 1, batch.base, plan.back().press, segment.horizon, std::nullopt});
  const TrialResult r = (co_await trials_.play(*run_, batch)).front();
  const TrialResult& before = option.result;
  if (accepts(segment, r) && kindRank(r.kind) >= kindRank(before.kind) &&
      (before.kind != TrialResult::Died || r.lastGroundFrame >= before.lastGroundFrame) && r.coins >= before.coins) {
    option.jump.release = landing - 1;
    option.result = r;
  }
}

// Takes back the latest jump and goes on with the next best one that ended differently; when a
// stretch has no other, the one before it. Replays the level from its start to that stretch.
Job<bool> JumpSearch::backtrack() {
  while (!segments_.empty()) {
    Segment& top = segments_.back();
    auto triedAlready = [&](std::size_t i) {
      for (std::size_t k = 0; k < i; ++k)
        if (sameOutcome(top.options[k].result, top.options[i].result)) return true;
      return false;
    };
    do ++top.chosen;
    while (top.chosen < top.options.size() && triedAlready(top.chosen));
    if (top.chosen < top.options.size() && backtracks_ < kMostBacktracks) {
      ++backtracks_;
      plan_.resize(segments_.size() - 1);
      run_ = newRun_();
      run_->passCoinsUpTo(top.coinsPassedUpTo);
      run_->runTo(top.start - 1, scriptFor(plan_));
      co_await commit(top);
      co_return true;
    }
    segments_.pop_back();
  }
  co_return false;
}

void JumpSearch::noteEnd(const TrialResult& r) {
  if (r.kind == TrialResult::Died && (furthest_.kind != TrialResult::Died || r.x > furthest_.x)) furthest_ = r;
}

SearchResult JumpSearch::notFinished() const {
  SearchResult result;
  result.endX = furthest_.x;
  result.endCause = furthest_.cause;
  return result;
}

}  // namespace checker
