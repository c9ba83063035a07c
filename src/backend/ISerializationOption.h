#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/ResponseFields.h"

namespace game {

// How the backend's answers are written: the content type the client announces and the reader that
// turns an answer's text into a record. A strategy reads the text into a document (its virtual part);
// the record's own declaration then fills the record from the document (the typed part).
class ISerializationOption {
 public:
  virtual ~ISerializationOption() = default;

  virtual std::string ContentType() const = 0;

  // The record read from `text`, or null when the text cannot be read or does not fit the record (the
  // strategy logs why).
  template <ResponseRecord T>
  std::shared_ptr<T> Deserialize(const std::string& text) {
    auto record = std::make_shared<T>();
    const bool read = DeserializeInto(text, [&record](const nlohmann::json& document) { readResponse(document, *record); });
    return read ? record : nullptr;
  }

 protected:
  using Fill = std::function<void(const nlohmann::json& document)>;
  // Reads `text` into a document and hands it to `fill`, which throws when the document does not fit;
  // reports the outcome. False when the text could not be read or did not fit.
  virtual bool DeserializeInto(const std::string& text, const Fill& fill) = 0;
};

}  // namespace game
