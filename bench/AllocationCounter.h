#pragma once
#include <cstdint>

namespace bench {

// Heap allocations made through operator new since the program started (the benchmark binary
// replaces the global operator new to count them; libraries that call malloc directly are not seen).
std::uint64_t allocationCount();

// With LEAPWAY_BENCH_ALLOCATIONS=trace in the environment, every allocation made while this is on
// prints a backtrace to standard error, to find where a steady frame allocates.
void traceAllocations(bool on);

}  // namespace bench
