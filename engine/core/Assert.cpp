/*
 * Sends failed assertions through one replaceable hook and then aborts, and on glibc can make
 * invalid floating-point operations raise a signal.
 */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include "engine/core/Assert.h"

#include <cfenv>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
void defaultHook(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
}
AssertHook gHook = &defaultHook;
} // namespace

AssertHook setAssertHook(AssertHook hook) {
  AssertHook old = gHook;
  gHook = hook ? hook : &defaultHook;
  return old;
}

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  gHook(condition, message, file, line);
  // Reached only when the hook returns; a hook that throws leaves before this line, so the process
  // survives.
  std::abort();
}

void enableFloatingPointTraps() {
#if defined(__GLIBC__) && defined(FE_INVALID)
  feenableexcept(FE_INVALID | FE_DIVBYZERO);
#endif
}

} // namespace engine
