/*
 * Keeps the owned objects and their ids in two parallel vectors: push appends to both, erase finds
 * a slot by id and empties it, and closeGaps packs both together. Objects must be pushed in
 * ascending id order, because erase finds them by binary search.
 */
#include "platform/ObjectList.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace platform {

ObjectList::ObjectList() = default;
// Defined here, where GameObject is complete, as unique_ptr needs in order to delete it.
ObjectList::~ObjectList() = default;

GameObject& ObjectList::push(std::unique_ptr<GameObject> object) {
  if (items_.size() == items_.capacity() && gaps_ > 0) closeGaps();  // rather than growing
  ids_.push_back(object->id());
  items_.push_back(std::move(object));
  return *items_.back();
}

void ObjectList::erase(const GameObject& object) {
  const auto at = std::lower_bound(ids_.begin(), ids_.end(), object.id());
  if (at == ids_.end() || *at != object.id()) return;
  auto& slot = items_[static_cast<std::size_t>(at - ids_.begin())];
  if (slot.get() != &object) return;
  slot.reset();
  // Of 4 entries, two gaps stay (4 > 4 fails) and a third packs the list.
  if (++gaps_ * 2 > items_.size()) closeGaps();
}

void ObjectList::closeGaps() {
  if (gaps_ == 0) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]) {
      items_[kept] = std::move(items_[i]);
      ids_[kept] = ids_[i];
      ++kept;
    }
  items_.resize(kept);
  ids_.resize(kept);
  gaps_ = 0;
}

}  // namespace platform
