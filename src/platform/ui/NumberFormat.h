#pragma once
#include <locale>
#include <string>

namespace platform {

// A whole number with the locale's digit groups: 1000 reads "1,000" in an English locale and
// "1.000" in a German one. A locale without grouping (the C locale) gets "," every three digits,
// so totals always read grouped.
std::string formatGrouped(long long n, const std::locale& locale);
// The same in the user's locale from the environment (LANG, LC_ALL, ...).
std::string formatGrouped(long long n);

}  // namespace platform
