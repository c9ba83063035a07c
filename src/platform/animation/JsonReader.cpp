#include "platform/animation/JsonReader.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <set>

namespace platform::animation {

using nlohmann::json;

namespace {

bool isPlainName(std::string_view key) {
  if (key.empty() || !(std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_')) return false;
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

std::string joinNames(std::initializer_list<std::string_view> names) {
  std::string out;
  for (std::string_view name : names) out += fmt::format("{}{}", out.empty() ? "" : ", ", name);
  return out;
}

// Keeps track of where the parser is, so that a field given twice can be reported with its place.
class DuplicateFinder {
 public:
  explicit DuplicateFinder(std::vector<std::pair<std::string, std::string>>& found) : found_(found) {}

  bool operator()(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        open(false);
        break;
      case json::parse_event_t::array_start:
        open(true);
        break;
      case json::parse_event_t::key: {
        Frame& top = frames_.back();
        top.key = parsed.get<std::string>();
        if (!top.keys.insert(top.key).second) found_.emplace_back(pathOfTop(), top.key);
        break;
      }
      case json::parse_event_t::value:
        countItem();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        frames_.pop_back();
        countItem();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool array = false;
    std::string key;
    std::size_t index = 0;
    std::set<std::string> keys;
  };

  void open(bool array) {
    frames_.emplace_back();
    frames_.back().array = array;
  }

  void countItem() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }

  std::string pathOfTop() const {
    std::string path;
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i)
      path = frames_[i].array ? itemPath(path, frames_[i].index) : childPath(path, frames_[i].key);
    return path;
  }

  std::vector<Frame> frames_;
  std::vector<std::pair<std::string, std::string>>& found_;
};

// The parser's own words for the fault, without its error code and position prefix.
std::string parserReason(const std::string& what) {
  const auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string childPath(std::string_view parent, std::string_view key) {
  if (isPlainName(key)) return parent.empty() ? std::string(key) : fmt::format("{}.{}", parent, key);
  return fmt::format("{}[{}]", parent, json(std::string(key)).dump());
}

std::string itemPath(std::string_view parent, std::size_t index) { return fmt::format("{}[{}]", parent, index); }

std::optional<json> JsonReader::parse(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> duplicates;
  try {
    json root = json::parse(text, DuplicateFinder(duplicates));
    for (const auto& [object, field] : duplicates)
      note({object, field}, "this field is given more than once; only one can be kept");
    return root;
  } catch (const json::parse_error& error) {
    note({}, fmt::format("the file is not valid JSON at {}: {}", lineAndColumn(text, error.byte),
                         parserReason(error.what())));
  } catch (const json::exception& error) {
    note({}, fmt::format("the file is not valid JSON: {}", parserReason(error.what())));
  }
  return std::nullopt;
}

void JsonReader::problem(const Place& place, std::string expected, std::string found) {
  problems_.push_back({file_, place.object, "", place.field, std::move(expected), std::move(found), ""});
}

void JsonReader::note(const Place& place, std::string note) {
  problems_.push_back({file_, place.object, "", place.field, "", "", std::move(note)});
}

bool JsonReader::object(const json& value, const Place& place, std::string_view expected,
                        std::initializer_list<std::string_view> known) {
  if (!value.is_object()) {
    problem(place, std::string(expected), describeJson(value));
    return false;
  }
  const std::string where = place.field.empty() ? place.object : childPath(place.object, place.field);
  for (const auto& [key, item] : value.items()) {
    bool isKnown = false;
    for (std::string_view name : known) isKnown = isKnown || name == key;
    if (!isKnown) problem({where, key}, "only the fields " + joinNames(known), "a field it does not use");
  }
  return true;
}

const json* JsonReader::required(const json& object, const std::string& where, std::string_view key,
                                 std::string_view expected) {
  const auto found = object.find(key);
  if (found != object.end()) return &*found;
  problem({where, std::string(key)}, std::string(expected), "nothing");
  return nullptr;
}

std::optional<float> JsonReader::number(const json& value, const Place& place) {
  if (value.is_number()) {
    const double v = value.get<double>();
    if (std::isfinite(static_cast<float>(v))) return static_cast<float>(v);
  }
  problem(place, "a number", describeJson(value));
  return std::nullopt;
}

std::optional<float> JsonReader::numberIn(const json& value, const Place& place, float low, float high,
                                          std::string_view expected) {
  if (value.is_number()) {
    // Compared as stored: a key at 0.45 s must fit an animation of 0.45 s although neither is exact.
    const float v = static_cast<float>(value.get<double>());
    if (v >= low && v <= high) return v;
  }
  problem(place, std::string(expected), describeJson(value));
  return std::nullopt;
}

std::optional<int> JsonReader::integer(const json& value, const Place& place) {
  if (value.is_number_integer() && value.get<long long>() >= -1000000 && value.get<long long>() <= 1000000)
    return static_cast<int>(value.get<long long>());
  problem(place, "a whole number from -1000000 to 1000000", describeJson(value));
  return std::nullopt;
}

std::optional<bool> JsonReader::boolean(const json& value, const Place& place) {
  if (value.is_boolean()) return value.get<bool>();
  problem(place, "true or false", describeJson(value));
  return std::nullopt;
}

std::optional<std::string> JsonReader::name(const json& value, const Place& place) {
  if (value.is_string() && !value.get_ref<const std::string&>().empty()) return value.get<std::string>();
  problem(place, "a name (a non-empty text)", describeJson(value));
  return std::nullopt;
}

std::optional<Vec2> JsonReader::point(const json& value, const Place& place) {
  if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
    const float x = value[0].get<float>(), y = value[1].get<float>();
    if (std::isfinite(x) && std::isfinite(y)) return Vec2{x, y};
  }
  problem(place, "a point [x, y] of two numbers", describeJson(value));
  return std::nullopt;
}

std::optional<Vec2> JsonReader::scale(const json& value, const Place& place) {
  if (value.is_number()) {
    const float s = value.get<float>();
    if (std::isfinite(s)) return Vec2{s, s};
  }
  if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
    const float x = value[0].get<float>(), y = value[1].get<float>();
    if (std::isfinite(x) && std::isfinite(y)) return Vec2{x, y};
  }
  problem(place, "a scale: one number, or [x, y]", describeJson(value));
  return std::nullopt;
}

namespace {

std::optional<Color> hexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i])) || !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
      return std::nullopt;
    channels[c] = static_cast<float>(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> listColor(const json& value) {
  if (value.size() != 3 && value.size() != 4) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return std::nullopt;
    const double v = value[i].get<double>();
    if (!(v >= 0 && v <= 1)) return std::nullopt;
    channels[i] = static_cast<float>(v);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> JsonReader::color(const json& value, const Place& place) {
  std::optional<Color> out;
  if (value.is_string())
    out = hexColor(value.get<std::string>());
  else if (value.is_array())
    out = listColor(value);
  if (!out)
    problem(place, "a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] with channels from 0 to 1",
            describeJson(value));
  return out;
}

}  // namespace platform::animation
