/*
 * Formats whole numbers with digit groups, replacing a locale that has none by one that puts
 * commas between thousands.
 */
#include "platform/ui/NumberFormat.h"

#include <climits>
#include <stdexcept>

#include <fmt/format.h>

namespace platform {

namespace {

class CommaEveryThree : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return ','; }
  // One character of value 3; the last group size repeats, so 1234567 becomes 1,234,567.
  std::string do_grouping() const override { return "\3"; }
};

bool groups(const std::locale& locale) {
  const auto& punct = std::use_facet<std::numpunct<char>>(locale);
  // By the standard's convention, a size of 0 or less, or CHAR_MAX, means no further grouping.
  return !punct.grouping().empty() && punct.grouping()[0] > 0 && punct.grouping()[0] != CHAR_MAX;
}

const std::locale& withGroups(const std::locale& locale) {
  // The locale owns the facet and deletes it.
  static const std::locale fallback(std::locale::classic(), new CommaEveryThree);
  return groups(locale) ? locale : fallback;
}

// An environment naming a locale the machine lacks reads as the C locale.
std::locale userLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

}  // namespace

std::string formatGrouped(long long n, const std::locale& locale) { return fmt::format(withGroups(locale), "{:L}", n); }

std::string formatGrouped(long long n) {
  // Read once, on the first call; later changes to the environment have no effect.
  static const std::locale user = userLocale();
  return formatGrouped(n, user);
}

}  // namespace platform
