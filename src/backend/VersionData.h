#pragma once
#include <cstdint>

namespace game {

// The play-to-earn rates derived from the backend's multiplier. Every coin takes `quibPerCoin` as its
// value at its first frame; nothing sets the multiplier in the game's flows, so a coin is worth 10.
class VersionData {
 public:
  static inline std::int32_t quibPerCoin = 10;
};

}  // namespace game
