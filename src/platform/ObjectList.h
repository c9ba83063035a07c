#pragma once
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>


namespace platform {

class GameObject;

// The engine's objects in creation order (and so in order of their ids). A destroyed object leaves a
// gap that is closed only once gaps make up half the list, so destroying a dust puff in a long level
// does not move every other object; iteration passes over the gaps.
class ObjectList {
 public:
  using Items = std::vector<std::unique_ptr<GameObject>>;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::unique_ptr<GameObject>;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    const_iterator(Items::const_iterator at, Items::const_iterator end) : at_(at), end_(end) { skipGaps(); }
    reference operator*() const { return *at_; }
    pointer operator->() const { return &*at_; }
    const_iterator& operator++() {
      ++at_;
      skipGaps();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& o) const { return at_ == o.at_; }

   private:
    void skipGaps() {
      while (at_ != end_ && !*at_) ++at_;
    }
    Items::const_iterator at_, end_;
  };

  const_iterator begin() const { return {items_.begin(), items_.end()}; }
  const_iterator end() const { return {items_.end(), items_.end()}; }

  ObjectList();
  ~ObjectList();
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  GameObject& push(std::unique_ptr<GameObject> object);
  // Deletes the object, leaving a gap.
  void erase(const GameObject& object);
  void closeGaps();

 private:

  Items items_;
  std::vector<std::uint64_t> ids_;  // of each entry, gaps included, for the search
  std::size_t gaps_ = 0;
};

}  // namespace platform
