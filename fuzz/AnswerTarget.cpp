// Fuzz target: an answer of the game's backend, read into the version record as the game's client reads
// it, its version then read as the version check would.
#include <cstdint>
#include <stdexcept>

#include "FuzzSupport.h"
#include "backend/JsonSerializationOption.h"
#include "backend/VersionData.h"
#include "backend/VersionResponse.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::Log log;
  game::JsonSerializationOption json(log);
  if (auto record = json.Deserialize<game::VersionResponse>(fuzz::text(data, size))) {
    try {
      game::VersionData::SetMinVersion(record->minVersion);
    } catch (const std::invalid_argument&) {
    }
  }
  log.clear();
  return 0;
}
