// Grouped totals in the player's locale, and grouped even where the locale has no grouping.
#include <gtest/gtest.h>

#include <cctype>
#include <locale>
#include <regex>
#include <stdexcept>
#include <string>

#include "platform/ui/NumberFormat.h"

using platform::formatGrouped;

namespace {

class Punctuation : public std::numpunct<char> {
 public:
  // Both values are handed back unchanged by the overrides below, which std::numpunct's public
  // thousands_sep() and grouping() call.
  Punctuation(char separator, std::string grouping) : separator_(separator), grouping_(std::move(grouping)) {}

 protected:
  char do_thousands_sep() const override { return separator_; }
  std::string do_grouping() const override { return grouping_; }

 private:
  char separator_;
  std::string grouping_;
};

std::locale styled(char separator, std::string grouping) {
  // The locale takes over the new facet and deletes it with the last locale that uses it, so there
  // is no delete here. Everything but the number punctuation stays classic.
  return std::locale(std::locale::classic(), new Punctuation(separator, std::move(grouping)));
}

TEST(UINumberFormat, GroupsDigitsTheLocalesWay) {
  struct Case {
    const char* style;
    std::locale locale;
    long long n;
    const char* expected;
  };
  // The grouping is a string of byte values, not digits: "\3" is groups of three, and the last
  // value repeats. "\3\2" takes 678 from the right, then pairs: 45, 23 and the remaining 1.
  const Case cases[] = {
      {"English", styled(',', "\3"), 1000, "1,000"},
      {"English", styled(',', "\3"), 999, "999"},
      {"English", styled(',', "\3"), -1234567, "-1,234,567"},
      {"German", styled('.', "\3"), 1000, "1.000"},
      {"German", styled('.', "\3"), 9876543210LL, "9.876.543.210"},
      {"French", styled(' ', "\3"), 1000, "1 000"},
      {"French", styled(' ', "\3"), 1234567, "1 234 567"},
      {"Swiss", styled('\'', "\3"), 1000, "1'000"},
      {"Indian", styled(',', "\3\2"), 12345678, "1,23,45,678"},
      {"C, without grouping", std::locale::classic(), 1000, "1,000"},
      {"C, without grouping", std::locale::classic(), 0, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatGrouped(c.n, c.locale), c.expected) << c.style << " " << c.n;
}

struct NamedLocale {
  const char* name;
  const char* expected;
};

// GoogleTest finds this by argument lookup and prints the locale's name instead of the struct's
// raw bytes.
void PrintTo(const NamedLocale& c, std::ostream* os) { *os << c.name; }

class UINamedLocale : public ::testing::TestWithParam<NamedLocale> {};

TEST_P(UINamedLocale, GroupsAThousand) {
  std::locale locale;
  try {
    // The constructor throws std::runtime_error for a name the system does not know, which skips
    // the case instead of failing it.
    locale = std::locale(GetParam().name);
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << GetParam().name << " is not installed on this machine";
  }
  EXPECT_EQ(formatGrouped(1000, locale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(UI, UINamedLocale,
                         ::testing::Values(NamedLocale{"C.UTF-8", "1,000"}, NamedLocale{"en_US.UTF-8", "1,000"},
                                           NamedLocale{"de_DE.UTF-8", "1.000"}, NamedLocale{"fr_FR.UTF-8", "1 000"}),
                         [](const auto& info) {
                           std::string name;
                           // Test names may not hold dots or hyphens, so "en_US.UTF-8" becomes
                           // "en_US_UTF_8". The cast is needed because isalnum is undefined for
                           // negative char values.
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(UINumberFormat, TheUsersLocaleAlwaysGroups) {
  // The separator depends on the machine, so the pattern takes any run of non-digits; it may be
  // several bytes long, such as a UTF-8 no-break space.
  const std::string text = formatGrouped(1234567);
  EXPECT_TRUE(std::regex_match(text, std::regex("1[^0-9]+234[^0-9]+567"))) << text;
}

}  // namespace
