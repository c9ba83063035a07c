#include "checker/BackgroundProof.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "checker/CheckingGames.h"
#include "checker/ForkedTrials.h"
#include "checker/LevelChecker.h"
#include "platform/Engine.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"

namespace checker {

namespace {

// The answer as it travels through the pipe: plain bytes of a fixed size.
struct AnswerRecord {
  int outcome = 0;
  int jumpNeeded = 0;
  float tightestX = 0;
  int earlier = 0, later = 0;
  float endX = 0;
  int coins = 0, coinsInLevel = 0;
  char endCause[128] = {};
  char problem[3000] = {};
};

AnswerRecord recordOf(const ProofAnswer& a) {
  AnswerRecord r;
  r.outcome = static_cast<int>(a.outcome);
  r.jumpNeeded = a.jumpNeeded;
  r.tightestX = a.tightestX;
  r.earlier = a.earlier;
  r.later = a.later;
  r.endX = a.endX;
  r.coins = a.coins;
  r.coinsInLevel = a.coinsInLevel;
  a.endCause.copy(r.endCause, sizeof r.endCause - 1);
  a.problem.copy(r.problem, sizeof r.problem - 1);
  return r;
}

ProofAnswer answerOf(const AnswerRecord& r) {
  ProofAnswer a;
  a.outcome = static_cast<ProofAnswer::Outcome>(r.outcome);
  a.jumpNeeded = r.jumpNeeded != 0;
  a.tightestX = r.tightestX;
  a.earlier = r.earlier;
  a.later = r.later;
  a.endX = r.endX;
  a.coins = r.coins;
  a.coinsInLevel = r.coinsInLevel;
  a.endCause = std::string(r.endCause, strnlen(r.endCause, sizeof r.endCause));
  a.problem = std::string(r.problem, strnlen(r.problem, sizeof r.problem));
  return a;
}

ProofAnswer broken(std::string why) {
  ProofAnswer a;
  a.outcome = ProofAnswer::Outcome::Broken;
  a.problem = std::move(why);
  return a;
}

ProofAnswer answerOfReport(const LevelReport& report) {
  ProofAnswer a;
  a.outcome = report.finished ? ProofAnswer::Outcome::Finished : ProofAnswer::Outcome::NotFinished;
  a.jumpNeeded = report.tightest.has_value();
  if (report.tightest) {
    a.tightestX = report.tightest->first;
    a.earlier = report.tightest->second.earlier;
    a.later = report.tightest->second.later;
  }
  a.endX = report.endX;
  a.endCause = report.endCause;
  a.coins = report.coins;
  a.coinsInLevel = report.coinsInLevel;
  return a;
}

// The answer for the report `makeReport` makes, or for why it could not.
template <class MakeReport>
ProofAnswer answerFrom(MakeReport&& makeReport) {
  try {
    return answerOfReport(makeReport());
  } catch (const platform::ContentFailure& failure) {
    std::string text;
    for (const std::string& line : platform::problemMessages(failure.problems())) text += (text.empty() ? "" : "\n") + line;
    return broken(text);
  } catch (const std::exception& e) {
    return broken(e.what());
  }
}

// The scene a proof run in this process reads the level's text under, apart from the one test-play loads.
std::string proofSceneOf(const std::string& scene) { return scene + " (being proved)"; }

void writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

ProofAnswer proveLevel(const platform::ComponentRegistry& registry, platform::ContentLibrary& content, const std::string& scene,
                       const std::string& text) {
  content.setSceneText(scene, text, scene);
  CheckingGames games(registry, content);
  // One level alone: its trials may take every core.
  LevelChecker checker(content, CheckRequest{scene, 1, ""}, [&games](std::uint64_t seed) -> platform::Engine& { return games.newGame(seed); },
                       ForkedCopies::defaultParallel());
  return answerFrom([&] { return checker.check(scene, 1); });
}

// A proof run a slice at a time: the checker and its work, which goes on from where it stopped.
struct BackgroundProof::Sliced {
  Sliced(const platform::ComponentRegistry& registry, platform::ContentLibrary& content, const std::string& scene)
      : checker(content, CheckRequest{scene, 1, ""}, {}), job(start(registry, scene)) {}
  Job<LevelReport> start(const platform::ComponentRegistry& registry, const std::string& scene) {
    checker.playInSeparateGames(registry);
    return checker.prove(scene, 1);
  }
  LevelChecker checker;
  Job<LevelReport> job;  // goes before the checker, whose parts it uses
};

BackgroundProof::BackgroundProof(const platform::ComponentRegistry& registry, platform::ContentLibrary& content)
    : registry_(registry), content_(content) {
#ifdef __EMSCRIPTEN__
  slices_ = true;  // nothing forks in a browser
#else
  slices_ = false;
#endif
}

BackgroundProof::~BackgroundProof() {
  cancel();
  for (pid_t pid : stopped_) ::waitpid(pid, nullptr, 0);
}

void BackgroundProof::start(const std::string& scene, const std::string& text) {
  cancel();
  if (slices_) {
    content_.setSceneText(proofSceneOf(scene), text, scene);
    sliced_ = std::make_unique<Sliced>(registry_, content_, proofSceneOf(scene));
    return;
  }
  int fds[2];
  if (::pipe(fds) != 0) return;
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return;
  }
  if (pid == 0) {
    // The copy proves the level and leaves at once, never running the game's exit code, which
    // belongs to the process it was copied from.
    stopWithParent(parent);
    ::close(fds[0]);
    ProofAnswer answer;
    try {
      answer = proveLevel(registry_, content_, scene, text);
    } catch (...) {
      answer = broken("the proof stopped on an unexpected error");
    }
    const AnswerRecord record = recordOf(answer);
    writeAll(fds[1], reinterpret_cast<const char*>(&record), sizeof record);
    ::_exit(0);
  }
  ::close(fds[1]);
  ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  child_ = pid;
  answerFd_ = fds[0];
  received_.clear();
}

void BackgroundProof::cancel() {
  sliced_.reset();
  if (answerFd_ >= 0) ::close(answerFd_);
  answerFd_ = -1;
  if (child_ > 0) {
    // Its own trials stop with it: each copy stops when the one it was copied from goes.
    ::kill(child_, SIGKILL);
    stopped_.push_back(child_);
  }
  child_ = -1;
  reapFinished();
}

void BackgroundProof::reapFinished() {
  std::erase_if(stopped_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::optional<ProofAnswer> BackgroundProof::poll() { return sliced_ ? pollSlices() : pollChild(); }

std::optional<ProofAnswer> BackgroundProof::pollSlices() {
  std::optional<LevelReport> report;
  const ProofAnswer answer = answerFrom([&] {
    if (sliced_->job.resumeFor(awaits_ ? 1e9 : kSliceSeconds)) report = sliced_->job.result();
    return report.value_or(LevelReport{});
  });
  if (!report && answer.outcome != ProofAnswer::Outcome::Broken) return std::nullopt;  // goes on at the next frame
  sliced_.reset();
  return answer;
}

std::optional<ProofAnswer> BackgroundProof::pollChild() {
  reapFinished();
  if (answerFd_ < 0) return std::nullopt;
  char buffer[4096];
  if (awaits_) ::fcntl(answerFd_, F_SETFL, ::fcntl(answerFd_, F_GETFL) & ~O_NONBLOCK);
  for (;;) {
    const ssize_t n = ::read(answerFd_, buffer, sizeof buffer);
    if (n > 0) {
      received_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;  // still proving
    break;  // the pipe closed: the copy is done
  }
  std::optional<ProofAnswer> answer;
  if (received_.size() == sizeof(AnswerRecord)) {
    AnswerRecord record;
    std::memcpy(&record, received_.data(), sizeof record);
    answer = answerOf(record);
  } else {
    answer = broken("the proof stopped without an answer (the game crashed while checking the level)");
  }
  ::close(answerFd_);
  answerFd_ = -1;
  stopped_.push_back(child_);
  child_ = -1;
  reapFinished();
  return answer;
}

}  // namespace checker
