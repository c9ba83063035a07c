/*
 * Ties enum values to the names that stand for them in JSON, in both directions. Each enum has its
 * own table of name and value pairs, and one shared codec does its checking, reading, writing and
 * error wording from that table alone. The FieldCodec specialisations at the end hand this codec
 * to the field system, one enum at a time. A new choice therefore needs an enum value and a table
 * row, while a new enum also needs a table and a FieldCodec specialisation.
 */
#pragma once
// Named choices of the interface components' fields, read from scene files by name.
#include <array>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"

namespace platform {

enum class UIShape { Box, RoundedBox, Circle };
enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
// The game's two type faces: a plain one for small text, a display one for titles, buttons and counters.
enum class TextFace { Plain, Display };
// What a StateFade drives on its image.
enum class FadeProperty { Opacity, Hole };

// Left undefined on purpose of the lookup: using the codec with an enum that has no table fails to
// compile.
template <class E>
struct UIChoiceNames;

template <>
struct UIChoiceNames<UIShape> {
  // The array size must match the rows. A larger one would leave an entry with a null name, which
  // find would then compare a string against.
  static constexpr std::array<std::pair<const char*, UIShape>, 3> table{
      {{"box", UIShape::Box}, {"roundedBox", UIShape::RoundedBox}, {"circle", UIShape::Circle}}};
};
template <>
struct UIChoiceNames<HorizontalAlignment> {
  static constexpr std::array<std::pair<const char*, HorizontalAlignment>, 3> table{
      {{"left", HorizontalAlignment::Left}, {"center", HorizontalAlignment::Center}, {"right", HorizontalAlignment::Right}}};
};
template <>
struct UIChoiceNames<VerticalAlignment> {
  static constexpr std::array<std::pair<const char*, VerticalAlignment>, 3> table{
      {{"top", VerticalAlignment::Top}, {"middle", VerticalAlignment::Middle}, {"bottom", VerticalAlignment::Bottom}}};
};

template <>
struct UIChoiceNames<TextFace> {
  static constexpr std::array<std::pair<const char*, TextFace>, 2> table{
      {{"plain", TextFace::Plain}, {"display", TextFace::Display}}};
};

template <>
struct UIChoiceNames<FadeProperty> {
  static constexpr std::array<std::pair<const char*, FadeProperty>, 2> table{
      {{"opacity", FadeProperty::Opacity}, {"hole", FadeProperty::Hole}}};
};

// A field that takes one of a few names; a misspelt name is reported with the nearest one.
template <class E>
struct UIChoiceCodec {
  static const auto& table() { return UIChoiceNames<E>::table; }
  // Builds the list from the table, with commas between names and "or" before the last: one of
  // "box", "roundedBox" or "circle".
  static std::string expected() {
    std::string names;
    for (std::size_t i = 0; i < table().size(); ++i)
      names += fmt::format("{}\"{}\"", i == 0 ? "" : i + 1 == table().size() ? " or " : ", ", table()[i].first);
    return "one of " + names;
  }
  // Matches exactly, including case, and returns null for an unknown name. The pointer stays valid
  // because the table is static.
  static const std::pair<const char*, E>* find(const std::string& name) {
    for (const auto& entry : table())
      if (name == entry.first) return &entry;
    return nullptr;
  }
  static bool check(const nlohmann::json& v, CheckContext& ctx, const std::string& path) {
    if (v.is_string() && find(v.get<std::string>())) return true;
    if (!v.is_string()) {
      ctx.problem(path, expected(), describeJson(v));
      return false;
    }
    std::vector<std::string> names;
    for (const auto& entry : table()) names.emplace_back(entry.first);
    const std::string near = closestWord(v.get<std::string>(), names);
    ctx.problem(path, expected(),
                near.empty() ? describeJson(v) : fmt::format("{} (did you mean \"{}\"?)", describeJson(v), near));
    return false;
  }
  // Expects a string, since get throws on other JSON types. An unknown name leaves `out` as it was
  // and reports nothing; reporting is check's part.
  static void fromJson(const nlohmann::json& v, E& out) {
    if (const auto* entry = find(v.get<std::string>())) out = entry->second;
  }
  static void read(const nlohmann::json& v, E& out, ReadContext&) { fromJson(v, out); }
  // A value without a table row is written as JSON null.
  static nlohmann::json write(E value) {
    for (const auto& entry : table())
      if (entry.second == value) return entry.first;
    return nullptr;
  }
};

template <>
struct FieldCodec<UIShape> : UIChoiceCodec<UIShape> {};
template <>
struct FieldCodec<HorizontalAlignment> : UIChoiceCodec<HorizontalAlignment> {};
template <>
struct FieldCodec<VerticalAlignment> : UIChoiceCodec<VerticalAlignment> {};
template <>
struct FieldCodec<TextFace> : UIChoiceCodec<TextFace> {};
template <>
struct FieldCodec<FadeProperty> : UIChoiceCodec<FadeProperty> {};

}  // namespace platform
