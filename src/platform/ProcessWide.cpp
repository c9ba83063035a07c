#include "platform/ProcessWide.h"

namespace platform {

// Made on first use: the lists add themselves while the program's statics are set up, in any order.
std::vector<ProcessWide::List>& ProcessWide::lists() {
  static std::vector<List> all;
  return all;
}

void ProcessWide::add(List list) { lists().push_back(std::move(list)); }

void ProcessWide::resetAll() {
  for (const auto& list : lists()) list.reset();
}

std::size_t ProcessWide::count() { return lists().size(); }

void ProcessWide::World::swap() {
  const auto& all = lists();
  // A list made after the world (a function's own static, on its first call) starts as it started.
  while (kept_.size() < all.size()) kept_.push_back(all[kept_.size()].fresh());
  for (std::size_t i = 0; i < all.size(); ++i) all[i].swap(kept_[i].get());
}

}  // namespace platform
