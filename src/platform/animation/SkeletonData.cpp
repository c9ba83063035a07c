/*
 * Finds animations, bones and parts by exact name with one shared linear scan, in which the first
 * match wins and an empty list simply finds nothing.
 */
#include "platform/animation/SkeletonData.h"

#include <algorithm>

namespace platform::animation {

namespace {
template <class Items>
int indexByName(const Items& items, std::string_view name) {
  auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}
}  // namespace

const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
  const int index = indexByName(animations, name);
  // The pointer refers into the animations vector, so changing that vector can leave it dangling.
  return index < 0 ? nullptr : &animations[index];
}

int SkeletonData::findBone(std::string_view name) const { return indexByName(bones, name); }
int SkeletonData::findPart(std::string_view name) const { return indexByName(parts, name); }

}  // namespace platform::animation
