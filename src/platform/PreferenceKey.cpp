#include "platform/PreferenceKey.h"

#include <map>

namespace platform {
namespace {

// Filled while the program starts, by the game's declarations, and only read afterwards.
struct DeclaredRules {
  std::map<std::string, MergeRule, std::less<>> keys;
  std::map<std::string, MergeRule, std::less<>> families;
};

DeclaredRules& declared() {
  static DeclaredRules rules;  // made on first use, so declarations in any file's statics find it
  return rules;
}

}  // namespace

PreferenceKey::PreferenceKey(std::string name, MergeRule rule) : name_(std::move(name)), rule_(rule) {
  declared().keys.insert_or_assign(name_, rule_);
}

PreferenceKeyFamily::PreferenceKeyFamily(std::string prefix, MergeRule rule) : prefix_(std::move(prefix)) {
  declared().families.insert_or_assign(prefix_, rule);
}

MergeRule PreferenceKey::ruleOf(std::string_view key) {
  const DeclaredRules& rules = declared();
  if (auto it = rules.keys.find(key); it != rules.keys.end()) return it->second;
  std::size_t longest = 0;
  MergeRule rule = MergeRule::LastWriterWins;
  for (const auto& [prefix, familyRule] : rules.families)
    if (prefix.size() >= longest && key.substr(0, prefix.size()) == prefix) {
      longest = prefix.size();
      rule = familyRule;
    }
  return rule;
}

}  // namespace platform
