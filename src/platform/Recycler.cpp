#include "platform/Recycler.h"

#include <array>
#include <atomic>
#include <thread>

namespace platform::recycler {

namespace {

std::size_t classOf(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes <= kFine) return (bytes - 1) / kFineStep;
  return kFine / kFineStep + (bytes - kFine - 1) / kCoarseStep;
}
std::size_t sizeOf(std::size_t cls) {
  return cls < kFine / kFineStep ? (cls + 1) * kFineStep : kFine + (cls + 1 - kFine / kFineStep) * kCoarseStep;
}

// A free block holds the link to the next. Plain data that needs no destruction, so that blocks given
// back while the program ends (a static handle let go of) still find it.
struct FreeBlock {
  FreeBlock* next;
};
constinit std::array<FreeBlock*, kClasses> g_free{};
constinit std::array<std::size_t, kClasses> g_spare{};
std::atomic<std::thread::id> g_owner{};
Tally* g_counting = nullptr;

bool onGameThread() {
  const std::thread::id me = std::this_thread::get_id();
  std::thread::id none{};
  if (g_owner.load(std::memory_order_relaxed) == me) return true;
  return g_owner.compare_exchange_strong(none, me, std::memory_order_relaxed);
}

bool recycles(std::size_t bytes) { return kRecycles && bytes <= kLargest && onGameThread(); }

// The heap's block for a size class: the same for blocks kept and blocks passed through, so either
// can be given back either way.
void* fromHeap(std::size_t bytes) { return ::operator new(bytes <= kLargest ? sizeOf(classOf(bytes)) : bytes); }

}  // namespace

void* take(std::size_t bytes) {
  if (!recycles(bytes)) return fromHeap(bytes);
  const std::size_t cls = classOf(bytes);
  if (g_counting) ++g_counting->blocks[cls];
  if (FreeBlock* block = g_free[cls]) {
    g_free[cls] = block->next;
    --g_spare[cls];
    return block;
  }
  return fromHeap(bytes);
}

void give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!recycles(bytes)) {
    ::operator delete(block);
    return;
  }
  const std::size_t cls = classOf(bytes);
  auto* free = static_cast<FreeBlock*>(block);
  free->next = g_free[cls];
  g_free[cls] = free;
  ++g_spare[cls];
}

Tally& Tally::add(const Tally& other, std::uint32_t times) {
  for (std::size_t i = 0; i < kClasses; ++i) blocks[i] += other.blocks[i] * times;
  return *this;
}

void countInto(Tally* tally) { g_counting = tally; }

void stock(const Tally& spare) {
  if (!recycles(1)) return;
  for (std::size_t cls = 0; cls < kClasses; ++cls)
    while (g_spare[cls] < spare.blocks[cls]) give(fromHeap(sizeOf(cls)), sizeOf(cls));
}

std::size_t spareBlocks(std::size_t bytes) { return recycles(bytes) ? g_spare[classOf(bytes)] : 0; }

}  // namespace platform::recycler
