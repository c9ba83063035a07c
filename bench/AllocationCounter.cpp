// The benchmark binary's own global operator new and delete: they count every allocation, so a
// benchmark can tell how many a frame makes.
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Relaxed order is enough because the count guards no other data; readers only compare its value
// before and after some work.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_tracing{false};

// Backtraces are kept in fixed memory: taking them must not allocate in its turn.
constexpr int kMaxTraces = 64, kMaxDepth = 24;
// Row i holds the return addresses of trace i, of which only the first g_depths[i] are valid;
// g_traces is the number of rows in use.
void* g_frames[kMaxTraces][kMaxDepth];
int g_depths[kMaxTraces];
int g_traces = 0;

// Counts the request before trying it, so one that fails is counted too. The plain forms of new
// pass alignment 0, which leads to malloc.
void* allocate(std::size_t size, std::size_t alignment) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // Once all 64 rows are taken, further allocations are still counted but leave no trace.
  if (g_tracing.load(std::memory_order_relaxed) && g_traces < kMaxTraces) {
    // With the flag still set, a nested operator new would enter this block again and write to the
    // same row, as g_traces has not moved yet.
    g_tracing = false;  // backtrace() itself may allocate the first time
    g_depths[g_traces] = backtrace(g_frames[g_traces], kMaxDepth);
    ++g_traces;
    g_tracing = true;
  }
  // malloc(0) may return null, which would be taken below for a lack of memory and thrown as
  // bad_alloc.
  if (size == 0) size = 1;
  // aligned_alloc is given a size rounded up to a multiple of the alignment: 100 bytes at 64
  // become (100 + 63) / 64 * 64 = 128.
  void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                  : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace bench {

std::uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

bool wanted() {
  // The environment is read on the first call only; changing the variable later has no effect.
  static const bool on = [] {
    const char* v = std::getenv("LEAPWAY_BENCH_ALLOCATIONS");
    return v && std::strcmp(v, "trace") == 0;
  }();
  return on;
}

void beginAllocationTrace() {
  g_traces = 0;
  g_tracing = wanted();
}

void endAllocationTrace(bool print) {
  // Tracing stops before anything is printed, so the printing cannot add rows to the list it
  // walks.
  g_tracing = false;
  if (!print) return;
  for (int i = 0; i < g_traces; ++i) {
    static const char kLine[] = "--- allocation in a steady frame\n";
    (void)!write(STDERR_FILENO, kLine, sizeof kLine - 1);
    // Unlike backtrace_symbols, this writes straight to the descriptor and allocates no array of
    // strings.
    backtrace_symbols_fd(g_frames[i], g_depths[i], STDERR_FILENO);
  }
}

}  // namespace bench

void* operator new(std::size_t size) { return allocate(size, 0); }
void* operator new[](std::size_t size) { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size, 0);
  } catch (...) {
    return nullptr;
  }
}
// Memory from malloc and from aligned_alloc is both released with free, so the sized and aligned
// forms can ignore their extra arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
