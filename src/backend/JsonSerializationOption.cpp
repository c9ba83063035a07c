#include "backend/JsonSerializationOption.h"

#include "platform/Engine.h"

namespace game {

JsonSerializationOption::JsonSerializationOption() : log_(platform::Engine::current().log()) {}

bool JsonSerializationOption::DeserializeInto(const std::string& text, const Fill& fill) {
  try {
    fill(nlohmann::json::parse(text));
  } catch (const std::exception& e) {
    log_.error("Could not parse response " + text + ". " + e.what());
    return false;
  }
  log_.info("Success: " + text);
  return true;
}

}  // namespace game
