/*
 * Replaces the global operator new and delete to keep two totals: calls of new so far, and bytes
 * now held. The forms of new defined here go through Allocate and those of delete through Release,
 * which keeps the totals in step. The call count only rises, so a benchmark compares readings
 * taken before and after the code it measures.
 */
#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
std::uint64_t gAllocations = 0;
std::int64_t gLiveBytes = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
  // aligned_alloc gets a multiple of the alignment: 100 bytes at 64 become 128. Zero bytes become
  // 1, since malloc(0) may return null, which would look like failure.
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  ++gAllocations;
  gLiveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  // Asked before the block is freed, and the same figure Allocate added, so no size has to be
  // stored.
  gLiveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}
} // namespace

namespace benchutil {
std::uint64_t AllocationCount() { return gAllocations; }
std::int64_t LiveHeapBytes() { return gLiveBytes; }
} // namespace benchutil

void* operator new(std::size_t n) { return Allocate(n, 0); }
void* operator new[](std::size_t n) { return Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
// Allocate reports failure by throwing, which must not leave a noexcept function.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
