/*
 * Turns a scene file's text into a list of entries beside the file's other keys, changes that list
 * by edits, and writes it all back as text. fromText gives each object its id and kind. apply runs
 * an edit's changes forwards and revert runs them backwards with before and after swapped, both
 * through change, which throws when an index does not fit the list.
 */
#include "editor/LevelDocument.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/content/JsonText.h"

namespace editor {

namespace {

// The number after `prefix` and a space in `name`, or 0.
long numberAfter(const std::string& name, const std::string& prefix) {
  // The name must be the prefix, a space and at least one more character.
  if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] != ' ') return 0;
  long n = 0;
  const char* first = name.data() + prefix.size() + 1;
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, n);
  // The number must take up the whole rest of the name and fit a long: "Ground 12b", "Ground -3"
  // and an overflowing number all give 0.
  return error == std::errc() && end == last && n > 0 ? n : 0;
}

// Only the spacing is done here; keys and plain values go through dump(), which does the quoting
// and escaping.
void appendCompact(const Json& value, std::string& out) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out += ", ";
      first = false;
      out += Json(key).dump();
      out += ": ";
      appendCompact(item, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ", ";
      appendCompact(value[i], out);
    }
    out += ']';
  } else {
    out += value.dump();
  }
}

}  // namespace

std::string compactJson(const Json& value) {
  std::string out;
  appendCompact(value, out);
  return out;
}

std::optional<LevelDocument> LevelDocument::fromText(const std::string& text, std::string& why) {
  // The game's own reader first: it keeps deep nesting and numbers no float holds from going further.
  const platform::ParsedJson checked = platform::parseJsonText(text);
  if (!checked.value) {
    why = checked.message("broken JSON");
    return std::nullopt;
  }
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    why = std::string("broken JSON: ") + e.what();
    return std::nullopt;
  }
  if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
    why = "a scene file is an object with a list of \"objects\"";
    return std::nullopt;
  }
  LevelDocument doc;
  // "objects" stays among the keys with an empty list, which marks where text() is to write the
  // entries.
  for (auto& [key, value] : root.items()) doc.head_[key] = key == "objects" ? Json::array() : value;
  for (Json& object : root["objects"]) {
    const PieceKind kind = kindOf(object);
    doc.entries_.push_back({doc.newId(), kind, std::move(object)});
  }
  return doc;
}

std::string LevelDocument::text() const {
  std::string out = "{\n";
  bool firstKey = true;
  for (const auto& [key, value] : head_.items()) {
    if (!firstKey) out += ",\n";
    firstKey = false;
    out += "  " + Json(key).dump() + ": ";
    if (key != "objects") {
      appendCompact(value, out);
      continue;
    }
    // The list comes from entries_, since the one in head_ is empty. A level without objects gives
    // "[]" on the same line.
    out += "[";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      out += i == 0 ? "\n    " : ",\n    ";
      appendCompact(entries_[i].object, out);
    }
    out += entries_.empty() ? "]" : "\n  ]";
  }
  out += "\n}\n";
  return out;
}

const Entry* LevelDocument::entry(std::uint64_t id) const {
  const auto at = indexOf(id);
  return at ? &entries_[*at] : nullptr;
}

std::optional<std::size_t> LevelDocument::indexOf(std::uint64_t id) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id == id) return i;
  return std::nullopt;
}

const Entry* LevelDocument::first(PieceKind kind) const {
  for (const Entry& e : entries_)
    if (e.kind == kind) return &e;
  return nullptr;
}

std::size_t LevelDocument::count(PieceKind kind) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [kind](const Entry& e) { return e.kind == kind; }));
}

World LevelDocument::world() const {
  for (const Entry& e : entries_)
    if (const auto world = worldOfBackdrop(e.object.value("template", ""))) return *world;
  return World::Meadow;
}

bool LevelDocument::hasName(const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object.value("name", "") == name; });
}

// Gaps are not filled: with Ground 1 and Ground 5 the next is Ground 6. Without a numbered name
// the first is 1.
std::string LevelDocument::freshName(const std::string& prefix) const {
  long highest = 0;
  for (const Entry& e : entries_) highest = std::max(highest, numberAfter(e.object.value("name", ""), prefix));
  return prefix + " " + std::to_string(highest + 1);
}

void LevelDocument::change(std::uint64_t id, std::size_t index, const std::optional<Entry>& from, const std::optional<Entry>& to) {
  if (from) {
    // The id is checked as well as the range, so an edit made for another state of the list throws
    // instead of overwriting the wrong object.
    if (index >= entries_.size() || entries_[index].id != id) throw std::logic_error("an edit does not fit the level it is applied to");
    if (to) entries_[index] = *to;
    else entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  } else if (to) {
    // An index equal to the size is allowed and appends.
    if (index > entries_.size()) throw std::logic_error("an edit does not fit the level it is applied to");
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), *to);
  }
  // Keeps ids unique when an edit brings one this document did not hand out: after id 9, newId
  // gives 10 or more.
  nextId_ = std::max(nextId_, id + 1);
}

void LevelDocument::apply(const Edit& edit) {
  for (const EntryChange& c : edit.changes) change(c.id, c.index, c.before, c.after);
}

void LevelDocument::revert(const Edit& edit) {
  // Later indexes count on the earlier changes, so the last goes first: pieces inserted at 5 and
  // then 6 are taken out at 6 and then 5.
  for (auto c = edit.changes.rbegin(); c != edit.changes.rend(); ++c) change(c->id, c->index, c->after, c->before);
}

}  // namespace editor
