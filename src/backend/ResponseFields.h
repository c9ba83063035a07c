#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"

namespace game {

// The backend answered with a document that does not fit the record it should fill.
class ResponseMismatch : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class ResponseFields;

// A backend record names its properties once:
//   static void declare(ResponseFields<VersionResponse>& d) { d.field("minVersion", &VersionResponse::minVersion); }
// Properties are matched by their exact names; others in the document are ignored; a missing one, or
// one that is null, keeps the record's default. A value of the wrong kind is a mismatch.
template <class T>
concept ResponseRecord = requires(ResponseFields<T>& d) { T::declare(d); };

// Throws the mismatch for the property at `path` ("" for the whole document).
[[noreturn]] inline void responseMismatch(const std::string& path, const std::string& expected, const nlohmann::json& found) {
  const std::string where = path.empty() ? "the document" : "\"" + path + "\"";
  throw ResponseMismatch(fmt::format("{}: expected {}, found {}", where, expected, platform::describeJson(found)));
}

template <class V>
void readResponseValue(const nlohmann::json& value, V& out, const std::string& path);
template <class V>
void readResponseValue(const nlohmann::json& value, std::vector<V>& out, const std::string& path);

template <class T>
class ResponseFields {
 public:
  template <class F>
  ResponseFields& field(std::string name, F T::*member) {
    fields_.push_back({std::move(name), [member](const nlohmann::json& value, T& record, const std::string& path) {
                         readResponseValue(value, record.*member, path);
                       }});
    return *this;
  }

  void read(const nlohmann::json& document, T& record, const std::string& path) const {
    if (!document.is_object()) responseMismatch(path, "an object", document);
    for (const auto& f : fields_) {
      const auto it = document.find(f.name);
      if (it == document.end() || it->is_null()) continue;
      f.read(*it, record, path.empty() ? f.name : path + "." + f.name);
    }
  }

 private:
  struct Field {
    std::string name;
    std::function<void(const nlohmann::json&, T&, const std::string&)> read;
  };
  std::vector<Field> fields_;
};

template <ResponseRecord T>
const ResponseFields<T>& responseFieldsOf() {
  static const ResponseFields<T> fields = [] {
    ResponseFields<T> d;
    T::declare(d);
    return d;
  }();
  return fields;
}

// Fills `record` from `document`; throws ResponseMismatch naming the first property that does not fit.
template <ResponseRecord T>
void readResponse(const nlohmann::json& document, T& record) {
  responseFieldsOf<T>().read(document, record, "");
}

template <class V>
void readResponseValue(const nlohmann::json& value, V& out, const std::string& path) {
  if constexpr (std::is_same_v<V, std::string>) {
    if (!value.is_string()) responseMismatch(path, "a text", value);
    out = value.get<std::string>();
  } else if constexpr (std::is_same_v<V, bool>) {
    if (!value.is_boolean()) responseMismatch(path, "true or false", value);
    out = value.get<bool>();
  } else if constexpr (std::is_integral_v<V>) {
    using Limits = std::numeric_limits<V>;
    const std::string expected = fmt::format("a whole number from {} to {}", Limits::min(), Limits::max());
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(Limits::max())) responseMismatch(path, expected, value);
      out = static_cast<V>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
      const auto n = value.get<std::int64_t>();
      if (!std::in_range<V>(n)) responseMismatch(path, expected, value);
      out = static_cast<V>(n);
    } else {
      responseMismatch(path, expected, value);
    }
  } else if constexpr (std::is_floating_point_v<V>) {
    if (!value.is_number()) responseMismatch(path, "a number", value);
    out = value.get<V>();
  } else if constexpr (ResponseRecord<V>) {
    responseFieldsOf<V>().read(value, out, path);
  } else {
    static_assert(sizeof(V) == 0, "a backend record property of a kind the reader does not know");
  }
}

// A list property: each item read like a property of its own.
template <class V>
void readResponseValue(const nlohmann::json& value, std::vector<V>& out, const std::string& path) {
  if (!value.is_array()) responseMismatch(path, "a list", value);
  std::vector<V> items(value.size());
  for (std::size_t i = 0; i < items.size(); ++i) readResponseValue(value[i], items[i], fmt::format("{}[{}]", path, i));
  out = std::move(items);
}

}  // namespace game
