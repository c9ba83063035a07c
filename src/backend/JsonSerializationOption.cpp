#include "backend/JsonSerializationOption.h"

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/content/JsonText.h"

namespace game {

namespace {

// An answer is shown in the log up to this many bytes (the backend's own answers are far shorter).
constexpr std::size_t kMostShownAnswer = 1000;

// An answer is held to the rules of every file the game reads: its size, its depth and no key given
// twice (the JSON library would keep the last one, and which one the server meant cannot be known).
nlohmann::json readAnswer(const std::string& text) {
  if (text.size() > platform::kMaxFileBytes)
    throw std::length_error(
        fmt::format("the answer is {} bytes long, more than the {} bytes the game reads", text.size(), platform::kMaxFileBytes));
  platform::ParsedJson parsed = platform::parseJsonText(text, true);
  if (!parsed.value) throw std::invalid_argument(parsed.message("broken JSON"));
  if (!parsed.duplicates.empty()) {
    const auto& [place, key] = parsed.duplicates.front();
    throw std::invalid_argument(fmt::format("the key {} is given more than once in {}", platform::quotedText(key),
                                            place.empty() ? "the answer" : "the object at " + platform::shownText(place)));
  }
  return std::move(*parsed.value);
}

}  // namespace

JsonSerializationOption::JsonSerializationOption() : log_(platform::Engine::current().log()) {}

bool JsonSerializationOption::DeserializeInto(const std::string& text, const Fill& fill) {
  try {
    fill(readAnswer(text));
  } catch (const std::exception& e) {
    // The answer's own text is the server's: its control characters are written out, not sent to a
    // terminal, and a long one is cut.
    log_.error("Could not parse response " + platform::shownText(text, kMostShownAnswer) + ". " +
               platform::shownText(e.what(), kMostShownAnswer));
    return false;
  }
  log_.info("Success: " + platform::shownText(text, kMostShownAnswer));
  return true;
}

}  // namespace game
