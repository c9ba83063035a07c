#pragma once
#include "backend/ISerializationOption.h"

namespace platform {
class Log;
}

namespace game {

// Answers written in JSON. A read answer logs "Success: " and the body; one that cannot be read logs
// "Could not parse response ", the body and the reader's message. Control characters of the body are
// written out ("\n", "\x1b") in the log.
class JsonSerializationOption : public ISerializationOption {
 public:
  JsonSerializationOption();  // logs to the current engine's log
  explicit JsonSerializationOption(platform::Log& log) : log_(log) {}

  std::string ContentType() const override { return "application/json"; }

 protected:
  bool DeserializeInto(const std::string& text, const Fill& fill) override;

 private:
  platform::Log& log_;
};

}  // namespace game
