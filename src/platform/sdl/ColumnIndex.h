#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

// Things filed by the stretch of world x they may reach, in columns of a fixed width, so that what
// may meet a stretch (the view) is found without looking at the rest of a long level. What reaches
// across too many columns, or whose stretch is not known, is filed everywhere and always found.
// Filing and taking out cost the columns touched, whatever they hold; filing again what moved
// allocates nothing.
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
    Filing& filing = filed_[key];
    if (filing.inColumns && filing.left <= left && right <= filing.right) return;
    unfile(filing);
    filing.at.reserve(kRoomOnFiling);  // made once, when the key is first filed
    filing.inColumns = true;
    filing.first = static_cast<std::int64_t>(first);
    filing.last = static_cast<std::int64_t>(last);
    filing.left = left;
    filing.right = right;
    for (std::int64_t c = filing.first; c <= filing.last; ++c) {
      auto& column = columns_[c];
      if (column.empty()) column.reserve(kRoomOnFiling * 4);
      filing.at.push_back(static_cast<std::uint32_t>(column.size()));
      column.push_back({key, filing.first});
    }
  }

  void fileEverywhere(const Key& key) {
    Filing& filing = filed_[key];
    if (filing.everywhere) return;
    unfile(filing);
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
        const auto column = columns_.find(c);
        if (column == columns_.end()) continue;
        // A key filed under several of these columns is visited in the first of them only.
        for (const Slot& slot : column->second)
          if ((slot.first > from ? slot.first : from) == c) visit(slot.key);
      }
    } else {
      for (const auto& [key, filing] : filed_)
        if (filing.inColumns) visit(key);
    }
    for (const Key& key : everywhere_) visit(key);
  }

 private:
  static constexpr double kMostColumns = 64;
  // Room made ahead for the columns of one filing, and in a new column for its keys, so that what
  // moves along the level later mostly finds room.
  static constexpr std::size_t kRoomOnFiling = 8;
  struct Slot {
    Key key;
    std::int64_t first;  // the first column the key is filed under
  };
  struct Filing {
    bool inColumns = false, everywhere = false;
    std::int64_t first = 0, last = -1;  // columns
    float left = 0, right = 0;          // the stretch filed by
    std::vector<std::uint32_t> at;      // where in each column (or in `everywhere_`) its slot is
  };

  // Takes the key's slots out, moving the last slot of each list into the gap.
  void unfile(Filing& filing) {
    if (filing.everywhere) {
      const std::uint32_t i = filing.at.front();
      if (i + 1 != everywhere_.size()) {
        everywhere_[i] = everywhere_.back();
        filed_.find(everywhere_[i])->second.at.front() = i;
      }
      everywhere_.pop_back();
    } else if (filing.inColumns) {
      for (std::int64_t c = filing.first; c <= filing.last; ++c) {
        auto& column = columns_.find(c)->second;
        const std::uint32_t i = filing.at[static_cast<std::size_t>(c - filing.first)];
        if (i + 1 != column.size()) {
          column[i] = column.back();
          const Slot& moved = column[i];
          filed_.find(moved.key)->second.at[static_cast<std::size_t>(c - moved.first)] = i;
        }
        column.pop_back();
      }
    }
    filing.inColumns = filing.everywhere = false;
    filing.at.clear();
  }

  float width_;
  std::map<Key, Filing> filed_;
  std::unordered_map<std::int64_t, std::vector<Slot>> columns_;
  std::vector<Key> everywhere_;
};

}  // namespace platform::sdl
