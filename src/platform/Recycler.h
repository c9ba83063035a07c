#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

namespace platform {

// Memory for what a level makes and lets go of again and again as it is played: the objects and
// components of template copies (a jump's dust, a splash, a shot), their handles' tokens, their lists,
// skeletons' animation states and routines' frames. A block given back is kept for the next one of its
// size, so a level that makes and destroys copies as it goes reaches the heap only for more than it
// ever held at once, and stocking sizes up front (`stock`, when a level loads) spares it even that.
//
// Blocks of up to kLargest bytes are kept by size class; larger ones, and any taken or given back off
// the game thread (the first thread that asks), go straight to the heap. Under AddressSanitizer every
// block does, so that a use after destruction is still caught.
namespace recycler {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecycles = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecycles = false;
#else
inline constexpr bool kRecycles = true;
#endif
#else
inline constexpr bool kRecycles = true;
#endif

inline constexpr std::size_t kLargest = 8192;  // a particle emitter, with its random generator, is 5 KiB
// Size classes: every 16 bytes up to 512, then every 256 up to kLargest.
inline constexpr std::size_t kFine = 512, kFineStep = 16, kCoarseStep = 256;
inline constexpr std::size_t kClasses = kFine / kFineStep + (kLargest - kFine) / kCoarseStep;

// Blocks by size class: what something takes, or what should wait to be taken.
struct Tally {
  std::array<std::uint32_t, kClasses> blocks{};
  Tally& add(const Tally& other, std::uint32_t times = 1);
};

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;
// While a tally is set, every block taken is counted in it (null: none).
void countInto(Tally* tally);
// Makes sure that at least as many blocks as `spare` counts wait in each class.
void stock(const Tally& spare);
// Blocks waiting of that size (for tests).
std::size_t spareBlocks(std::size_t bytes);

}  // namespace recycler

// An allocator for standard containers whose memory comes from the recycler.
template <class T>
struct Recycling {
  using value_type = T;
  Recycling() = default;
  template <class U>
  Recycling(const Recycling<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(recycler::take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { recycler::give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Recycling<U>&) const noexcept {
    return true;
  }
};

// A base whose objects come from the recycler (new and delete of the class and of its subclasses;
// a subclass's delete through a virtual destructor gives back its own size).
struct Recycled {
  static void* operator new(std::size_t bytes) { return recycler::take(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { recycler::give(block, bytes); }
};

}  // namespace platform
