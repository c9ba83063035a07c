#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace testing_support {

// A path in single quotes, for the arguments of runLeapway.
inline std::string quoted(const std::filesystem::path& p) {
  std::string text = "'";  // appended, not concatenated: g++ 12 misreads the concatenation in release builds
  text += p.string();
  text += '\'';
  return text;
}

struct ProgramResult {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs the game's own program with `arguments` (already quoted for the shell), after `prefix` (a
// command that runs it, such as "timeout 3 "). With `timeoutSeconds`, a run that takes longer is killed
// (status -1): a hang fails the test instead of stopping the suite.
inline ProgramResult runLeapway(const std::string& arguments, int timeoutSeconds = 0, const std::string& prefix = "") {
  ProgramResult result;
  const std::string limit = timeoutSeconds > 0 ? "timeout -s KILL " + std::to_string(timeoutSeconds) + " " : "";
  const std::string command = prefix + limit + "'" + LEAPWAY_BINARY + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (timeoutSeconds > 0 && (result.status == 124 || result.status == 128 + 9)) result.status = -1;  // timed out
  return result;
}

}  // namespace testing_support
