#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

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
    using Values = std::tuple<T...>;
    auto start = std::make_shared<const Values>(values...);
    add({[&values..., start] { std::tie(values...) = *start; },
         [start]() -> std::shared_ptr<void> { return std::make_shared<Values>(*start); },
         [&values...](void* kept) {
           Values& other = *static_cast<Values*>(kept);
           Values now(values...);
           std::tie(values...) = std::move(other);
           other = std::move(now);
         }});
  }
  ProcessWide(const ProcessWide&) = delete;
  ProcessWide& operator=(const ProcessWide&) = delete;

  // Every listed value as it was before main, in the order the lists were made.
  static void resetAll();
  // How many lists there are.
  static std::size_t count();

  // A second set of every listed value, starting as they were before main, for a second game in the
  // same process (a level played beside the one on screen, where nothing can fork: a browser).
  // swap() exchanges the values in place with the set aside: once to step into the other game, once
  // more to step back.
  class World {
   public:
    void swap();

   private:
    std::vector<std::shared_ptr<void>> kept_;
  };

 private:
  struct List {
    std::function<void()> reset;
    std::function<std::shared_ptr<void>()> fresh;  // a copy of the values as they started
    std::function<void(void*)> swap;               // with such a copy
  };
  static void add(List list);
  static std::vector<List>& lists();
};

}  // namespace platform
