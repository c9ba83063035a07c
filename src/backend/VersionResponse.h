#pragma once
#include <cstdint>
#include <string>

#include "backend/ResponseFields.h"

namespace game {

// The backend's version record: the oldest game version it still serves and the play-to-earn
// multiplier.
struct VersionResponse {
  std::string minVersion;
  std::int32_t currentMult = 0;

  static void declare(ResponseFields<VersionResponse>& d) {
    d.field("minVersion", &VersionResponse::minVersion);
    d.field("currentMult", &VersionResponse::currentMult);
  }
};

}  // namespace game
