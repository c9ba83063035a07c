#include "platform/content/ContentError.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace platform {

std::string ContentProblem::message() const {
  std::string where = file;
  if (!object.empty()) where += objectKind.empty() ? ": " + object : fmt::format(": {} \"{}\"", objectKind, object);
  if (!component.empty()) where += fmt::format(", component {}", component);
  if (!field.empty()) where += fmt::format(", field \"{}\"", field);
  std::string what;
  if (!expected.empty()) what = "expected " + expected;
  if (!found.empty()) what += (what.empty() ? "found " : ", found ") + found;
  if (!note.empty()) what = what.empty() ? note : note + " (" + what + ")";
  return what.empty() ? where : where + ": " + what;
}

static std::string joinMessages(const std::vector<ContentProblem>& problems) {
  std::string out;
  for (const auto& p : problems) {
    if (!out.empty()) out += '\n';
    out += p.message();
  }
  return out;
}

ContentFailure::ContentFailure(std::vector<ContentProblem> problems)
    : std::runtime_error(joinMessages(problems)), problems_(std::move(problems)) {}

std::string describeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
      std::string s = value.get<std::string>();
      if (s.size() > 40) s = s.substr(0, 37) + "...";
      return fmt::format("the text \"{}\"", s);
    }
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    case nlohmann::json::value_t::array: return fmt::format("a list of {} item{}", value.size(), value.size() == 1 ? "" : "s");
    case nlohmann::json::value_t::object: return "an object";
    default: return "a value of unknown kind";
  }
}

std::string lineAndColumn(const std::string& text, std::size_t byteOffset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < text.size() && i + 1 < byteOffset; ++i) {
    if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
  }
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace platform
