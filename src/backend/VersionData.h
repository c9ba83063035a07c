#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/VersionResponse.h"
#include "platform/ProcessWide.h"

namespace game {

// A game version "major.minor.bug", and the version state of the game: this build's version, the
// oldest one the backend serves, and the play-to-earn rates derived from the backend's multiplier.
// Every coin takes `quibPerCoin` as its value at its first frame; nothing sets the multiplier in the
// game's flows yet, so a coin is worth 10.
class VersionData {
 public:
  std::string version;
  std::int32_t majorVersion = 0;
  std::int32_t minorVersion = 0;
  std::int32_t bugVersion = 0;

  // Keeps `s` and reads its first three "."-separated pieces as decimal numbers; later pieces are
  // ignored. Throws std::invalid_argument when there are fewer than three pieces or a piece is not a
  // whole number (an empty one included); the numbers read before the bad piece keep their new values.
  void InitVersion(const std::string& s);
  // True when this version is the same as `other` or later.
  bool IsGreaterThan(const VersionData& other) const;
  std::string GetString() const;

  static std::optional<VersionData> currentVersion;  // defined in the .cpp: the class is complete there
  static std::optional<VersionData> minVersion;
  static inline std::shared_ptr<VersionResponse> versionResp;
  static inline std::int32_t currentCost = 0;
  static inline std::int32_t currentMaxReward = 0;
  static inline std::int32_t quibPerCoin = 10;

  // This build's version, from the application's version string.
  static void SetCurrentVersion();
  // Throws std::invalid_argument for a malformed version and then keeps the previous one.
  static void SetMinVersion(const std::string& s);
  // Whether this build is at least the oldest version served. Throws std::logic_error unless both
  // versions are set.
  static bool HasMinVersion();
  // Keeps `resp` and derives the rates from its multiplier: cost 10 and maximum reward 1000 per unit,
  // `quibPerCoin` the multiplier itself. Throws (changing no rate) for a null response
  // (std::invalid_argument) and for a multiplier whose rates do not fit 32 bits (std::out_of_range).
  static void CalculateCostAndReward(std::shared_ptr<VersionResponse> resp);

 private:
  // Defined in the .cpp, after the versions it lists.
  static const platform::ProcessWide processWide;
};

}  // namespace game
