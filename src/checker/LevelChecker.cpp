#include "checker/LevelChecker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "checker/JumpSearch.h"
#include "checker/ReplayedTrials.h"
#include "game/LevelCatalogueCheck.h"
#include "platform/AtomicFile.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"

namespace checker {

namespace {

// After the end, the level-complete menu opens and the tally fills; the closing level may show its
// ending instead, so the wait for a tally is bounded. A level without a HUD has no tally to wait for.
constexpr int kLongestTally = 1200;
// A jump plan ends this long before the end at the most.
constexpr int kLongestRunToEnd = 3600;
// Frames played between the places where a proof run a slice at a time may stop.
constexpr int kFramesBetweenBreathers = 240;

// The tally's badges, by the coins that fill its bar past 30 %, 60 % and 99.5 % (1000 fill it).
int tierByThresholds(int coins) { return (coins >= 300 ? 1 : 0) + (coins >= 600 ? 1 : 0) + (coins >= 995 ? 1 : 0); }

}  // namespace

std::string LevelReport::line() const {
  const std::string head = fmt::format("{} seed {}: ", scene, seed);
  if (!finished) return head + fmt::format("not finished, every attempt ends by x {:.2f}: {}", endX, endCause);
  if (mostCoins)
    return head + fmt::format("most coins found {}/{}, tier {}, finished in {} frames, {} jumps", coins, coinsInLevel, tier, frames, jumps);
  std::string text = head + fmt::format("finished in {} frames, {} jumps, coins {}/{}, tier {}, ", frames, jumps, coins, coinsInLevel, tier);
  if (!tightest) return text + "no jump needed";
  return text + fmt::format("tightest jump at x {:.2f}: {} frames earlier, {} later", tightest->first,
                            Leeway::sideText(tightest->second.earlier), Leeway::sideText(tightest->second.later));
}

LevelChecker::LevelChecker(platform::ContentLibrary& content, CheckRequest request, NewGame newGame, int trials)
    : content_(content), request_(std::move(request)), newGame_(std::move(newGame)), trials_(std::make_unique<ForkedTrials>(trials)) {}

namespace {

// What a level's own copy of the checker sends back: its line, or why it could not check.
struct JobResult {
  // Unwritten: finished, but its input file for --out could not be written.
  enum Outcome : int { Finished, NotFinished, Unwritten, Broken } outcome = Broken;
  char text[3000] = {};
};

void setText(JobResult& r, const std::string& text) { text.copy(r.text, sizeof r.text - 1); }

}  // namespace

// Levels are checked side by side, each in a copy of its own with trials of its own.
int LevelChecker::run() {
  makeOutFolder();
  std::vector<std::pair<std::string, std::uint64_t>> jobs;
  for (const std::string& scene : levels())
    for (const std::uint64_t seed : seedsFor(scene)) jobs.emplace_back(scene, seed);
  const int cores = ForkedCopies::defaultParallel();
  const Forked<JobResult> levelCopies(std::max(1, cores / kTrialsPerLevel));
  const auto results = levelCopies.sweep(static_cast<int>(jobs.size()), [&](Forked<JobResult>::Sweep& sweep) {
    for (std::size_t i = 0; i < jobs.size(); ++i)
      sweep.launch(static_cast<int>(i), [&, i] {
        JobResult r;
        try {
          const LevelReport report = check(jobs[i].first, jobs[i].second);
          r.outcome = report.finished ? JobResult::Finished : JobResult::NotFinished;
          setText(r, report.line());
        } catch (const platform::OutputFailure& e) {
          r.outcome = JobResult::Unwritten;
          setText(r, fmt::format("leapway: {} seed {}: --out {}: {}\n", jobs[i].first, jobs[i].second, request_.outDir, e.what()));
        } catch (const platform::ContentFailure& failure) {
          std::string text;
          for (const auto& p : failure.problems()) text += p.message() + "\n";
          setText(r, text);
        } catch (const std::exception& e) {
          setText(r, fmt::format("leapway: {} seed {}: {}\n", jobs[i].first, jobs[i].second, e.what()));
        }
        return r;
      });
  });
  int status = 0;
  for (const JobResult& r : results) {
    if (r.outcome == JobResult::Broken) {
      std::fprintf(stderr, "%s", r.text);
      status = 2;
      continue;
    }
    if (r.outcome == JobResult::Unwritten) {
      std::fprintf(stderr, "%s", r.text);
      if (status == 0) status = 1;
      continue;
    }
    std::printf("%s\n", r.text);
    if (r.outcome == JobResult::NotFinished && status == 0) status = 1;
  }
  return status;
}

std::vector<std::string> LevelChecker::levels() const {
  if (request_.level == "all") return game::catalogueLevelScenes(content_);
  // A scene file of its own (a saved level): checked under its name, with the content's templates.
  if (const std::filesystem::path file = request_.level; file.extension() == ".json") {
    if (!std::filesystem::is_regular_file(file))
      throw std::runtime_error(fmt::format("--check-level {}: no such file", request_.level));
    content_.setSceneFile(file.stem().string(), file);
    return {file.stem().string()};
  }
  if (!content_.sceneExists(request_.level))
    throw std::runtime_error(fmt::format("--check-level {}: no such scene ({})", request_.level,
                                         content_.fileFor("scenes", request_.level).string()));
  return {request_.level};
}

std::vector<std::uint64_t> LevelChecker::seedsFor(const std::string& scene) {
  if (request_.seed) return {*request_.seed};
  if (!newRun(scene, 1)->drawsAtRandom()) return {1};
  std::vector<std::uint64_t> seeds;
  for (int s = 1; s <= kSeedsOfRandomLevels; ++s) seeds.push_back(static_cast<std::uint64_t>(s));
  return seeds;
}

std::unique_ptr<LevelRun> LevelChecker::newRun(const std::string& scene, std::uint64_t seed) {
  if (separateGames_) return std::make_unique<LevelRun>(std::make_unique<SeparateGame>(*separateGames_, content_, seed), scene);
  return std::make_unique<LevelRun>(newGame_(seed), scene);
}

LevelReport LevelChecker::check(const std::string& scene, std::uint64_t seed) { return prove(scene, seed).run(); }

Job<LevelReport> LevelChecker::prove(std::string scene, std::uint64_t seed) {
  LevelReport report;
  report.scene = scene;
  report.seed = seed;
  report.mostCoins = request_.mostCoins;
  const ReplayedTrials replayed([&] { return newRun(scene, seed); });
  const Trials& trials = separateGames_ ? static_cast<const Trials&>(replayed) : *trials_;
  JumpSearch search([&] { return newRun(scene, seed); }, trials,
                    request_.mostCoins ? JumpSearch::Aim::MostCoins : JumpSearch::Aim::Finish);
  const SearchResult found = co_await search.run();
  if (!found.finished) {
    report.endX = found.endX;
    report.endCause = found.endCause;
    co_return report;
  }
  const PlayedPlan played = co_await playToTally(scene, seed, found.plan, report);
  if (!report.finished) co_return report;
  report.jumps = static_cast<int>(found.plan.size());
  if (request_.mostCoins) {
    writeInput(report, found.plan);
    co_return report;
  }
  auto fresh = newRun(scene, seed);
  const std::vector<Leeway> leeway = co_await measureLeeway(*fresh, found.plan, report.frames, played.beforePress, trials);
  for (std::size_t j = 0; j < leeway.size(); ++j)
    if (!report.tightest || leeway[j].total() < report.tightest->second.total())
      report.tightest = {{played.takeOffX[j], leeway[j]}};
  writeInput(report, found.plan);
  co_return report;
}

// Plays the finishing jumps once more from the start, on past the end until the tally has filled its
// bar, for the figures of the report: the frame of the end, the coins, the tier, where each jump takes off.
Job<LevelChecker::PlayedPlan> LevelChecker::playToTally(const std::string& scene, std::uint64_t seed, const JumpPlan& plan,
                                                        LevelReport& report) {
  auto run = newRun(scene, seed);
  const platform::InputScript input = scriptFor(plan);
  const int giveUp = (plan.empty() ? 0 : plan.back().release) + kLongestRunToEnd;
  PlayedPlan played;
  played.takeOffX.assign(plan.size(), 0);
  played.beforePress.assign(plan.size(), {});
  int tallyTier = -1;
  while (!run->failed()) {
    if (run->frame() % kFramesBetweenBreathers == 0) co_await Breather{};
    run->runFrame(input);
    const RunnerState s = run->state();
    for (std::size_t j = 0; j < plan.size(); ++j) {
      if (plan[j].press == s.frame) played.takeOffX[j] = s.x;
      if (plan[j].press == s.frame + 1) played.beforePress[j] = {s.frame, run->fingerprint()};
    }
    if (s.finished && !report.finished) {
      report.finished = true;
      report.frames = s.frame;
    }
    if (report.finished) tallyTier = run->tallyTier();
    const int waitForTally = run->hasTally() ? kLongestTally : 0;
    if (tallyTier >= 0 || (report.finished && s.frame >= report.frames + waitForTally) || (!report.finished && s.frame >= giveUp))
      break;
  }
  const RunnerState end = run->state();
  report.coins = end.coins;
  report.coinsInLevel = run->coinsInLevel();
  report.tier = tallyTier >= 0 ? tallyTier : tierByThresholds(end.coins);
  lastFrame_ = end.frame;
  if (!report.finished) {
    // The search found this plan finishing: a second run that differs means the game is not repeatable.
    report.endX = end.x;
    report.endCause = "the same jumps did not finish a second time (the game did not repeat itself)";
  }
  co_return played;
}

void LevelChecker::makeOutFolder() const {
  if (request_.outDir.empty()) return;
  // Before any level is checked: a folder that cannot be made is said at once, not after the search.
  std::error_code error;
  std::filesystem::create_directories(request_.outDir, error);
  if (error || !std::filesystem::is_directory(request_.outDir))
    throw platform::OutputFailure(fmt::format("--out {}: the folder cannot be made ({})", request_.outDir,
                                              error ? error.message() : "something else has that name"));
}

void LevelChecker::writeInput(const LevelReport& report, const JumpPlan& plan) const {
  if (request_.outDir.empty()) return;
  platform::InputScript::Header header;
  header.scene = report.scene;
  header.seed = report.seed;
  header.frames = lastFrame_;
  scriptFor(plan, header).save(std::filesystem::path(request_.outDir) / fmt::format("{}-seed{}.json", report.scene, report.seed));
}

}  // namespace checker
