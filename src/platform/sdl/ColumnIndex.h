#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/Recycler.h"

namespace platform::sdl {

// Things filed by the stretch of world x they may reach, in columns of a fixed width, so that what
// may meet a stretch (the view) is found without looking at the rest of a long level. What reaches
// across too many columns, or whose stretch is not known, is filed everywhere and always found.
// Filing and taking out cost the columns touched, whatever they hold. Every column's keys are kept
// in one store of slots, linked column by column, so that what moves from column to column reuses
// the slots it leaves: filing again what moved allocates nothing, however crowded the columns it
// moves into.
template <class Key>
class ColumnIndex {
 public:
  explicit ColumnIndex(float columnWidth) : width_(columnWidth) {}

  // Files `key` under the columns from `left` to `right`, in place of where it was filed before;
  // a stretch within the one it was filed by changes nothing (a pulsing coin filed by its largest
  // size).
  void file(const Key& key, float left, float right) {
    const double first = std::floor(left / width_), last = std::floor(right / width_);
    if (!(last - first <= kMostColumns)) return fileEverywhere(key);  // also when not finite
    auto [at, isNew] = filed_.try_emplace(key);
    Filing& filing = at->second;
    if (filing.inColumns && filing.left <= left && right <= filing.right) return;
    unfile(filing);
    if (isNew) filing.at.reserve(std::max<std::size_t>(kRoomOnFiling, static_cast<std::size_t>(last - first) + 1));
    filing.inColumns = true;
    filing.first = static_cast<std::int64_t>(first);
    filing.last = static_cast<std::int64_t>(last);
    filing.left = left;
    filing.right = right;
    for (std::int64_t c = filing.first; c <= filing.last; ++c) filing.at.push_back(link(key, filing.first, c));
  }

  void fileEverywhere(const Key& key) {
    auto [at, isNew] = filed_.try_emplace(key);
    Filing& filing = at->second;
    if (filing.everywhere) return;
    unfile(filing);
    if (isNew) filing.at.reserve(kRoomOnFiling);  // for when it is filed in columns
    filing.everywhere = true;
    filing.at.push_back(static_cast<std::uint32_t>(everywhere_.size()));
    everywhere_.push_back(key);
  }

  void remove(const Key& key) {
    const auto it = filed_.find(key);
    if (it == filed_.end()) return;
    unfile(it->second);
    filed_.erase(it);
  }

  // Every key filed under a column that meets [left, right], each once, then every key filed
  // everywhere.
  template <class Visit>
  void forEachMeeting(float left, float right, Visit&& visit) const {
    const double first = std::floor(left / width_), last = std::floor(right / width_);
    if (last - first <= kMostColumns) {
      const auto from = static_cast<std::int64_t>(first), to = static_cast<std::int64_t>(last);
      for (std::int64_t c = from; c <= to; ++c) {
        const auto column = heads_.find(c);
        if (column == heads_.end()) continue;
        // A key filed under several of these columns is visited in the first of them only.
        for (std::uint32_t i = column->second; i != kNone; i = slots_[i].next)
          if ((slots_[i].first > from ? slots_[i].first : from) == c) visit(slots_[i].key);
      }
    } else {
      for (const auto& [key, filing] : filed_)
        if (filing.inColumns) visit(key);
    }
    for (const Key& key : everywhere_) visit(key);
  }

 private:
  static constexpr double kMostColumns = 64;
  static constexpr std::size_t kRoomOnFiling = 8;  // columns a filing has room for at first
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  // A key's place in one column's list.
  struct Slot {
    Key key;
    std::int64_t first;  // the first column the key is filed under
    std::uint32_t previous, next;
  };
  struct Filing {
    bool inColumns = false, everywhere = false;
    std::int64_t first = 0, last = -1;  // columns
    float left = 0, right = 0;          // the stretch filed by
    // Its slot in each column, or its place in `everywhere_`. From the recycler, as the filings' own
    // nodes: every copy a level makes (a dust puff, a shot) is filed.
    std::vector<std::uint32_t, Recycling<std::uint32_t>> at;
  };

  // Puts the key at the head of column `c`'s list, in a slot let go of earlier where there is one.
  std::uint32_t link(const Key& key, std::int64_t first, std::int64_t c) {
    std::uint32_t i;
    if (!freeSlots_.empty()) {
      i = freeSlots_.back();
      freeSlots_.pop_back();
    } else {
      i = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
      freeSlots_.reserve(slots_.capacity());  // so that letting slots go never allocates
    }
    const auto [column, made] = heads_.try_emplace(c, kNone);
    slots_[i] = {key, first, kNone, column->second};
    if (column->second != kNone) slots_[column->second].previous = i;
    column->second = i;
    return i;
  }

  void unlink(std::int64_t c, std::uint32_t i) {
    const Slot& slot = slots_[i];
    if (slot.previous == kNone) heads_.find(c)->second = slot.next;
    else slots_[slot.previous].next = slot.next;
    if (slot.next != kNone) slots_[slot.next].previous = slot.previous;
    freeSlots_.push_back(i);
  }

  // Takes the key out of its columns, or out of `everywhere_` by moving the last key into its gap.
  void unfile(Filing& filing) {
    if (filing.everywhere) {
      const std::uint32_t i = filing.at.front();
      if (i + 1 != everywhere_.size()) {
        everywhere_[i] = everywhere_.back();
        filed_.find(everywhere_[i])->second.at.front() = i;
      }
      everywhere_.pop_back();
    } else if (filing.inColumns) {
      for (std::int64_t c = filing.first; c <= filing.last; ++c) unlink(c, filing.at[static_cast<std::size_t>(c - filing.first)]);
    }
    filing.inColumns = filing.everywhere = false;
    filing.at.clear();
  }

  float width_;
  std::map<Key, Filing, std::less<Key>, Recycling<std::pair<const Key, Filing>>> filed_;
  std::unordered_map<std::int64_t, std::uint32_t> heads_;  // each column's first slot; kept when empty
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Key> everywhere_;
};

}  // namespace platform::sdl
