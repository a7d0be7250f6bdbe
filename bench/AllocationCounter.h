#pragma once
// Counts the program's heap allocations (the bench replaces the global operator new
// and delete), so a benchmark can show that a hot path allocates nothing.
#include <cstdint>

namespace benchutil {

/// Calls of operator new (every form) since the program started.
std::uint64_t AllocationCount();
/// Bytes currently held through operator new.
std::int64_t LiveHeapBytes();

} // namespace benchutil
