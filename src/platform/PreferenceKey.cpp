/*
 * Gathers merge rules in one table for the whole program as PreferenceKey and PreferenceKeyFamily
 * objects are constructed; ruleOf then answers from it, by exact name first and by family second.
 * The table has no lock, so declarations must be finished before another thread looks up a rule.
 */
#include "platform/PreferenceKey.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Filled while the program starts, by the game's declarations, and only read afterwards.
struct DeclaredRules {
  std::map<std::string, MergeRule, std::less<>> keys;
  std::vector<std::pair<PreferenceKeyFamily, MergeRule>> families;
};

DeclaredRules& declared() {
  static DeclaredRules rules;  // made on first use, so declarations in any file's statics find it
  return rules;
}

}  // namespace

PreferenceKey::PreferenceKey(std::string name, MergeRule rule) : name_(std::move(name)), rule_(rule) {
  // A name declared twice takes the rule of the later declaration.
  declared().keys.insert_or_assign(name_, rule_);
}

PreferenceKeyFamily::PreferenceKeyFamily(std::string prefix, std::string suffix, MergeRule rule)
    : prefix_(std::move(prefix)), suffix_(std::move(suffix)) {
  // The table holds a copy, so it does not depend on how long this object lives.
  declared().families.emplace_back(*this, rule);
}

bool PreferenceKeyFamily::holds(std::string_view key) const {
  // Something must remain between prefix and suffix: with "level" and "Badge", "level3Badge" (11 >
  // 10) leaves "3", while "levelBadge" (10) is refused.
  if (key.size() <= prefix_.size() + suffix_.size() || key.substr(0, prefix_.size()) != prefix_ ||
      key.substr(key.size() - suffix_.size()) != suffix_)
    return false;
  std::string_view number = key.substr(prefix_.size(), key.size() - prefix_.size() - suffix_.size());
  if (number.front() == '-') number.remove_prefix(1);
  // A lone minus is empty by now and fails; leading zeros and numbers too big for an int pass.
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

MergeRule PreferenceKey::ruleOf(std::string_view key) {
  const DeclaredRules& rules = declared();
  if (auto it = rules.keys.find(key); it != rules.keys.end()) return it->second;
  // Where families overlap, the one declared first decides.
  for (const auto& [family, rule] : rules.families)
    if (family.holds(key)) return rule;
  return MergeRule::LastWriterWins;
}

}  // namespace platform
