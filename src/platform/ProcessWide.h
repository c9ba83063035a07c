#pragma once
#include <cstddef>
#include <functional>
#include <tuple>

namespace platform {

// Values a program keeps once per process (the static members of the game's static classes), and the
// way back to what they held when the program started. A class names its values once, beside their
// declarations:
//   static inline std::int32_t numOfCoins = 0;
//   static inline bool isDead = false;
//   static inline const platform::ProcessWide processWide{numOfCoins, isDead};
// Each such member adds itself to one list as the program starts, and resetAll() puts every value on
// it back, so that one headless run or test cannot leak into the next and no reset is called by hand.
class ProcessWide {
 public:
  template <class... T>
  explicit ProcessWide(T&... values) {
    add([&values..., start = std::tuple<T...>(values...)] { std::tie(values...) = start; });
  }
  ProcessWide(const ProcessWide&) = delete;
  ProcessWide& operator=(const ProcessWide&) = delete;

  // Every listed value as it was before main, in the order the lists were made.
  static void resetAll();
  // How many lists there are.
  static std::size_t count();

 private:
  static void add(std::function<void()> reset);
};

}  // namespace platform
