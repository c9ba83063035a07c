// Every file a run writes (a trace, a recording, a picture, frame times, the checker's inputs) takes its
// place whole or not at all: a device, a pipe or a folder in its place is refused and left as it is, and
// a write that fails (a full disk) ends the run with a message and status 1, the old file untouched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

using testing::HasSubstr;
using testing::Not;
using testing_support::readFile;
using testing_support::runLeapway;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr int kLimitSeconds = 60;

// Each output option, as a run that writes FILE; `window` runs open an offscreen window.
struct Output {
  const char* name;
  std::string args;  // FILE stands for the target, DIR for the test's folder
};

const Output kOutputs[] = {
    {"Trace", "--headless --frames 30 --scene Level-1 --data-dir 'DIR/data' --trace 'FILE'"},
    {"Recording", "--headless --frames 30 --scene Level-1 --data-dir 'DIR/data' --record 'FILE'"},
    {"Screenshot", "--screenshot 'FILE' --frames 2 --scene Level-1 --window-size 320x180"},
    {"FrameTimes", "--scene Level-1 --data-dir 'DIR/data' --frame-times 'FILE'"},
};

std::string filledIn(std::string args, const fs::path& dir, const fs::path& file) {
  for (std::size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir.string());
  for (std::size_t at; (at = args.find("FILE")) != std::string::npos;) args.replace(at, 4, file.string());
  return args;
}

enum class Target { Device, Pipe, Folder };

struct Refusal {
  Output output;
  Target target;
};

class RefusedTargets : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedTargets, AreLeftAsTheyAreAndTheRunEndsWithStatus1) {
  TempDir dir;
  const fs::path target = dir.path() / "out";
  switch (GetParam().target) {
    case Target::Device:
      // A node of the same device as /dev/null, made here so that nothing of the system is at stake.
      if (::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "device nodes cannot be made here";
      break;
    case Target::Pipe: ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); break;
    case Target::Folder: fs::create_directories(target / "inside"); break;
  }
  struct stat before {};
  ASSERT_EQ(::lstat(target.c_str(), &before), 0);
  const auto run = runLeapway(filledIn(GetParam().output.args, dir.path(), target), kLimitSeconds);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr(target.string()));
  EXPECT_THAT(run.output, HasSubstr(GetParam().target == Target::Folder ? "it is a folder" : "not a regular file"));
  struct stat after {};
  ASSERT_EQ(::lstat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "the target was replaced";
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_FALSE(fs::exists(fs::path(target) += ".tmp"));
}

std::vector<Refusal> everyRefusal() {
  std::vector<Refusal> out;
  for (const auto& o : kOutputs)
    for (Target t : {Target::Device, Target::Pipe, Target::Folder}) out.push_back({o, t});
  return out;
}

std::string refusalName(const ::testing::TestParamInfo<Refusal>& info) {
  static const char* kTargets[] = {"OnADevice", "OnAPipe", "OnAFolder"};
  return std::string(info.param.output.name) + kTargets[static_cast<int>(info.param.target)];
}

INSTANTIATE_TEST_SUITE_P(Outputs, RefusedTargets, ::testing::ValuesIn(everyRefusal()), refusalName);

// A disk that takes no more than a few blocks: every write past them fails as on a full disk.
class FullDisk : public ::testing::TestWithParam<Output> {};

TEST_P(FullDisk, EndsTheRunWithStatus1AndKeepsTheOldFile) {
  TempDir dir;
  const fs::path target = dir.write("out", "the old file");
  // Writes past the size limit fail (EFBIG) instead of stopping the program, as ENOSPC does.
  const std::string smallDisk = "trap '' XFSZ; ulimit -f 0; ";
  const auto run = runLeapway(filledIn(GetParam().args, dir.path(), target), kLimitSeconds, smallDisk);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr(target.string()));
  EXPECT_THAT(run.output, HasSubstr("File too large"));
  EXPECT_EQ(readFile(target), "the old file");
  EXPECT_FALSE(fs::exists(fs::path(target) += ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Outputs, FullDisk, ::testing::Values(kOutputs[0], kOutputs[1], kOutputs[2]),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutputFiles, TheCheckersFolderIsRefusedBeforeAnyLevelIsChecked) {
  TempDir dir;
  const fs::path notAFolder = dir.write("checked", "a file");
  const auto run = runLeapway("--check-level Level-1 --out '" + notAFolder.string() + "'", kLimitSeconds);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("--out " + notAFolder.string()));
  EXPECT_THAT(run.output, Not(HasSubstr("Level-1 seed")));
}

TEST(OutputFiles, WhatIsPrintedToAFullDiskIsAFailedRun) {
  // Standard error to the test, standard output to the full device (the '#' drops the usual 2>&1).
  const auto run = runLeapway("--describe-components 2>&1 >/dev/full #");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("the standard output could not be written"));
}

}  // namespace
