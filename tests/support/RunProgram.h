#pragma once
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct ProgramResult {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs the game's own program with `arguments` (already quoted for the shell), after `prefix` (a
// command that runs it, such as "timeout 3 ").
inline ProgramResult runLeapway(const std::string& arguments, const std::string& prefix = "") {
  ProgramResult result;
  const std::string command = prefix + "'" + LEAPWAY_BINARY + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace testing_support
