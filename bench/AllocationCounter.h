#pragma once
#include <cstdint>

namespace bench {

// Heap allocations made through operator new since the program started (the benchmark binary
// replaces the global operator new to count them; libraries that call malloc directly are not seen).
std::uint64_t allocationCount();

// With LEAPWAY_BENCH_ALLOCATIONS=trace in the environment, the backtraces of the allocations made
// between these two calls are kept, and printed to standard error when `print` says so: a frame
// turns out to be steady only at its end.
void beginAllocationTrace();
void endAllocationTrace(bool print);

}  // namespace bench
