#include "platform/ProcessWide.h"

#include <vector>

namespace platform {

namespace {
// Made on first use: the lists add themselves while the program's statics are set up, in any order.
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> all;
  return all;
}
}  // namespace

void ProcessWide::add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ProcessWide::resetAll() {
  for (const auto& reset : resets()) reset();
}

std::size_t ProcessWide::count() { return resets().size(); }

}  // namespace platform
