#pragma once
#include <memory>

#include "backend/VersionResponse.h"
#include "platform/Routine.h"

namespace game {

class VersionApi {
 public:
  VersionApi() = delete;
  // GETs the version record from the backend ("version" under API's base); null when it cannot be had.
  static platform::Task<std::shared_ptr<VersionResponse>> GetVersion();
};

}  // namespace game
