#pragma once
// The browser build's standard library (emscripten 3.1.6's libc++) predates a few C++20 pieces the
// game uses: std::bit_cast, the floating-point std::to_chars and std::from_chars, and std::jthread. The browser build
// includes this header in every file (cmake/Web.cmake); each piece stands in only where the library
// says by its feature macros that it has none of its own.
#ifdef __cplusplus
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <version>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

#ifndef __cpp_lib_to_chars
// The shortest text that reads back as the same float.
inline to_chars_result to_chars(char* first, char* last, float value) {
  char text[32];
  int length = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  for (int i = 0; i < length; ++i) first[i] = text[i];
  return {first + length, errc()};
}

// As std::from_chars reads a double: no leading space or plus sign, no hexadecimal prefix.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
    return {first, errc::invalid_argument};
  const std::string text(first, last);
  const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return {first, errc::invalid_argument};
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  value = read;
  return {first + (end - text.c_str()), errc()};
}
#endif

#if !defined(__cpp_lib_jthread) && !defined(__EMSCRIPTEN_PTHREADS__)
// The page runs on one thread: work handed to a "thread" is done at once, on this one.
class jthread {
 public:
  template <class Work>
  explicit jthread(Work&& work) {
    std::forward<Work>(work)();
  }
};
#endif

}  // namespace std
#endif
