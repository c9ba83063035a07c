#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"

namespace platform::animation {

// Where a value sits in a content file: the object path (e.g. `animations["003_jump"].bones.arm`)
// and the field inside it.
struct Place {
  std::string object;
  std::string field;
};

// Path of `key` inside `parent`: `.key` for plain names, `["003_jump"]` for anything else.
std::string childPath(std::string_view parent, std::string_view key);
// Path of item `index` of the list at `parent`: `parent[index]`.
std::string itemPath(std::string_view parent, std::size_t index);

// Reads the JSON of one content file and records one problem per fault found, so that a file
// with several mistakes reports them all at once.
class JsonReader {
 public:
  explicit JsonReader(std::string file) : file_(std::move(file)) {}

  const std::vector<ContentProblem>& problems() const { return problems_; }

  // Syntax errors (with line and column) and fields given twice in one object are problems.
  // Returns nothing when the text is not JSON at all.
  std::optional<nlohmann::json> parse(const std::string& text);

  void problem(const Place& place, std::string expected, std::string found);
  void note(const Place& place, std::string note);

  // Checks that `value` is an object whose fields are all `known`; unknown fields are problems.
  // Returns false (after recording it) when `value` is not an object.
  bool object(const nlohmann::json& value, const Place& place, std::string_view expected,
              std::initializer_list<std::string_view> known);

  // The field `key` of `object` at `where`; a problem when it is missing.
  const nlohmann::json* required(const nlohmann::json& object, const std::string& where, std::string_view key,
                                 std::string_view expected);

  std::optional<float> number(const nlohmann::json& value, const Place& place);
  std::optional<float> numberIn(const nlohmann::json& value, const Place& place, float low, float high,
                                std::string_view expected);
  std::optional<int> integer(const nlohmann::json& value, const Place& place);
  std::optional<bool> boolean(const nlohmann::json& value, const Place& place);
  std::optional<std::string> name(const nlohmann::json& value, const Place& place);
  std::optional<Vec2> point(const nlohmann::json& value, const Place& place);
  // A single number for both axes, or [x, y].
  std::optional<Vec2> scale(const nlohmann::json& value, const Place& place);
  // "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] with channels from 0 to 1.
  std::optional<Color> color(const nlohmann::json& value, const Place& place);

 private:
  std::string file_;
  std::vector<ContentProblem> problems_;
};

}  // namespace platform::animation
