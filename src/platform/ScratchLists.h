#pragma once
#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

// Lists a call borrows for its own length and gives back, keeping their memory for the next call,
// so a steady frame allocates nothing. Calls may nest (an activation that activates another
// object), so each depth has a list of its own.
template <class T>
class ScratchLists {
 public:
  class Borrowed {
   public:
    Borrowed(std::vector<T>& list, std::size_t& depth) : list_(list), depth_(depth) {}
    ~Borrowed() {
      list_.clear();
      --depth_;
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

   private:
    std::vector<T>& list_;
    std::size_t& depth_;
  };

  // Room made at once for calls nested a few deep (a copy made in a trigger's call, say), so that the
  // first of them in a level allocates nothing either.
  explicit ScratchLists(std::size_t depths = 4, std::size_t room = 64) {
    for (std::size_t i = 0; i < depths; ++i) lists_.emplace_back().reserve(room);
  }

  Borrowed borrow() {
    if (depth_ == lists_.size()) lists_.emplace_back();  // a deque: the lists lent out stay in place
    std::vector<T>& list = lists_[depth_++];
    list.clear();
    return {list, depth_};
  }

 private:
  std::deque<std::vector<T>> lists_;
  std::size_t depth_ = 0;
};

}  // namespace platform
