/*
 * Checks parsed JSON piece by piece and turns it into numbers, names, points and colours. Each
 * typed reader returns the value when it fits and otherwise nothing, after adding an entry to
 * problems_ that says what was expected, what was found and where. A bad value therefore does not
 * throw: callers test the result and can go on to gather further problems. required() hands back
 * raw fields for the typed readers to convert.
 */
#include "platform/animation/JsonReader.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace platform::animation {

using nlohmann::json;

namespace {

// [x, y] of two numbers that floats hold.
std::optional<Vec2> pair(const json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  const auto x = jsonFloat(value[0]), y = jsonFloat(value[1]);
  if (!x || !y) return std::nullopt;
  return Vec2{*x, *y};
}

std::string joinNames(std::initializer_list<std::string_view> names) {
  std::string out;
  for (std::string_view name : names) out += fmt::format("{}{}", out.empty() ? "" : ", ", name);
  return out;
}

}  // namespace

std::string childPath(std::string_view parent, std::string_view key) {
  return jsonChildPath(std::string(parent), std::string(key));
}

std::string itemPath(std::string_view parent, std::size_t index) { return jsonItemPath(std::string(parent), index); }

// Duplicated fields are noted but do not fail the parse; only text that does not parse gives
// nothing.
std::optional<json> JsonReader::parse(const std::string& text) {
  ParsedJson parsed = parseJsonText(text, true);
  if (!parsed.value) {
    note({}, parsed.message("the file is not valid JSON"));
    return std::nullopt;
  }
  for (const auto& [object, field] : parsed.duplicates)
    note({object, field}, "this field is given more than once; only one can be kept");
  return std::move(parsed.value);
}

void JsonReader::problem(const Place& place, std::string expected, std::string found) {
  addProblem(problems_, {file_, place.object, "", place.field, std::move(expected), std::move(found), ""});
}

void JsonReader::note(const Place& place, std::string note) {
  addProblem(problems_, {file_, place.object, "", place.field, "", "", std::move(note)});
}

// Unknown fields are reported but the result is still true, so the known ones can be read; false
// means only that the value is no object.
bool JsonReader::object(const json& value, const Place& place, std::string_view expected,
                        std::initializer_list<std::string_view> known) {
  if (!value.is_object()) {
    problem(place, std::string(expected), describeJson(value));
    return false;
  }
  // Unknown fields are reported under this object's own path; an empty field means place.object is
  // already that path.
  const std::string where = place.field.empty() ? place.object : childPath(place.object, place.field);
  for (const auto& [key, item] : value.items()) {
    bool isKnown = false;
    for (std::string_view name : known) isKnown = isKnown || name == key;
    if (!isKnown) problem({where, key}, "only the fields " + joinNames(known), "a field it does not use");
  }
  return true;
}

// The pointer refers into `object` and lasts only as long as that stays alive and unchanged. A
// field written as null counts as present, leaving it to the typed reader to refuse.
const json* JsonReader::required(const json& object, const std::string& where, std::string_view key,
                                 std::string_view expected) {
  const auto found = object.find(key);
  if (found != object.end()) return &*found;
  problem({where, std::string(key)}, std::string(expected), "nothing");
  return nullptr;
}

std::optional<float> JsonReader::number(const json& value, const Place& place) {
  if (auto v = jsonFloat(value)) return v;
  problem(place, "a number", describeJson(value));
  return std::nullopt;
}

std::optional<float> JsonReader::numberIn(const json& value, const Place& place, float low, float high,
                                          std::string_view expected) {
  // Compared as stored: a key at 0.45 s must fit an animation of 0.45 s although neither is exact.
  if (auto v = jsonFloat(value); v && *v >= low && *v <= high) return v;
  problem(place, std::string(expected), describeJson(value));
  return std::nullopt;
}

std::optional<int> JsonReader::integer(const json& value, const Place& place) {
  // A number written as 3.0 is refused, because the parser stores it as floating point.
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
  if (auto p = pair(value)) return p;
  problem(place, "a point [x, y] of two numbers", describeJson(value));
  return std::nullopt;
}

// A single number applies to both axes: 2 becomes (2, 2).
std::optional<Vec2> JsonReader::scale(const json& value, const Place& place) {
  if (auto s = jsonFloat(value)) return Vec2{*s, *s};
  if (auto p = pair(value)) return p;
  problem(place, "a scale: one number, or [x, y]", describeJson(value));
  return std::nullopt;
}

namespace {

// Takes # and six or eight digits, two per channel; without the last pair alpha stays 1. For
// "#ff8000", the pairs 255, 128 and 0 over 255 give 1, about 0.502 and 0.
std::optional<Color> hexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    // Checked before std::stoi, which would stop quietly at a bad second digit, reading "1g" as 1,
    // and would throw on a pair such as "g1".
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
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(v >= 0 && v <= 1)) return std::nullopt;
    channels[i] = static_cast<float>(v);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> JsonReader::color(const json& value, const Place& place) {
  // Stays empty for other types as well as for malformed colours, so one report covers both.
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
