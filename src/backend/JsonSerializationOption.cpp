#include "backend/JsonSerializationOption.h"

#include "platform/Engine.h"

namespace game {

JsonSerializationOption::JsonSerializationOption() : log_(platform::Engine::current().log()) {}

bool JsonSerializationOption::DeserializeInto(const std::string& text, const Fill& fill) {
  try {
    fill(nlohmann::json::parse(text));
  } catch (const std::exception& e) {
    // The answer's own text is the server's: its control characters are written out, not sent to a terminal.
    log_.error("Could not parse response " + platform::printableText(text) + ". " + platform::printableText(e.what()));
    return false;
  }
  log_.info("Success: " + platform::printableText(text));
  return true;
}

}  // namespace game
