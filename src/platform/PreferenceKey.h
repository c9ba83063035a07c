#pragma once
#include <string>
#include <string_view>

namespace platform {

// How the store settles a key that two writers (two tabs of the page, two copies of the game on one
// data folder) changed: a record keeps the greater of the two values, a setting the one written last.
enum class MergeRule { GreaterWins, LastWriterWins };

// A key of the preference store, declared once, where the game names it, with the rule that settles
// two writers. The store looks the rule up by name when it writes; a key nobody declared is a setting
// (the one written last wins).
//   static inline const platform::PreferenceKey highScoreKey{"highscore", platform::MergeRule::GreaterWins};
class PreferenceKey {
 public:
  PreferenceKey(std::string name, MergeRule rule);
  const std::string& name() const { return name_; }
  MergeRule rule() const { return rule_; }
  // A key reads as its name wherever the store takes one.
  operator std::string_view() const { return name_; }  // NOLINT(google-explicit-constructor)

  // The rule declared for `key`: by its own name, else by the family it belongs to.
  static MergeRule ruleOf(std::string_view key);

 private:
  std::string name_;
  MergeRule rule_;
};

// Keys made of a prefix, a whole number and a suffix, such as one record per level ("level3Badge"):
// the whole family is declared with one rule.
class PreferenceKeyFamily {
 public:
  PreferenceKeyFamily(std::string prefix, std::string suffix, MergeRule rule);
  std::string operator()(int number) const { return prefix_ + std::to_string(number) + suffix_; }
  // Whether `key` is one of the family: the prefix, digits (an optional minus first), the suffix.
  bool holds(std::string_view key) const;

 private:
  std::string prefix_, suffix_;
};

}  // namespace platform
