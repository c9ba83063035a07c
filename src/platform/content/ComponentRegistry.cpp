/*
 * Looks up registered component types by their scene-file name or their C++ type, and finds the
 * nearest known word to a misspelt one. Lookups answer an unknown key with null or an empty string
 * instead of failing, so callers must test the result. suggest() gathers names and hands them to
 * closestWord(), which ranks them with editDistance().
 */
#include "platform/content/ComponentRegistry.h"

#include <algorithm>

namespace platform {

const FieldInfo* ComponentType::field(std::string_view name) const {
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

const ActionInfo* ComponentType::action(std::string_view name) const {
  for (const auto& a : actions)
    if (a.name == name) return &a;
  return nullptr;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::nameOf(std::type_index type) const {
  const ComponentType* t = find(type);
  return t ? t->name : std::string();
}

// The pointers come in order of registration and lead to objects the registry owns, so they must
// not outlive it.
std::vector<const ComponentType*> ComponentRegistry::all() const {
  std::vector<const ComponentType*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

// Types without `create` are abstract bases; no object can be made of them, so they are not
// offered.
std::string ComponentRegistry::suggest(std::string_view unknown) const {
  std::vector<std::string> names;
  for (const auto& t : types_)
    if (t->create) names.push_back(t->name);
  return closestWord(unknown, names);
}

// Levenshtein distance ignoring case, kept in a single row: before row i is worked out, row[j]
// holds the distance from the first i - 1 letters of `a` to the first j of `b`.
static std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, since the next column needs it as its diagonal.
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string closestWord(std::string_view word, const std::vector<std::string>& candidates) {
  // No name the game knows is this long: a longer word is no slip of a finger, and comparing it would
  // cost its length times every candidate's.
  constexpr std::size_t kLongestSuggested = 64;
  std::string best;
  if (word.size() > kLongestSuggested) return best;
  // One more than the edits allowed, as the comparisons below are strict. For the 8 letters of
  // "OpenMneu" this is max(2, 2) + 1 = 3, so "OpenMenu" at distance 2 is accepted; 12 letters
  // allow 4 edits.
  std::size_t bestDistance = std::max<std::size_t>(2, word.size() / 3) + 1;
  for (const auto& c : candidates) {
    // The lengths' difference is as many edits at the least.
    const std::size_t apart = c.size() > word.size() ? c.size() - word.size() : word.size() - c.size();
    if (apart >= bestDistance) continue;
    const std::size_t d = editDistance(word, c);
    // On a tie the earlier candidate stays.
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

}  // namespace platform
