#pragma once
// Programmer errors: VELORA_ASSERT(condition, message) calls the assert hook, which
// by default prints the message and aborts. Kept on in every build but Release.
// Content and data errors are not asserts: they log and return a checkable value.

namespace engine {

using AssertHook = void (*)(const char* condition, const char* message, const char* file, int line);
/// Replaces the hook (tests install one that throws); returns the previous hook.
AssertHook setAssertHook(AssertHook hook);
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);

/// Turns invalid operations and division by zero into a signal, so a NaN fails loudly (Debug builds).
void enableFloatingPointTraps();

} // namespace engine

#if defined(NDEBUG) && !defined(VELORA_KEEP_ASSERTS) && !defined(VELORA_RELWITHDEBINFO)
#define VELORA_ASSERT(cond, msg) ((void)0)
#else
#define VELORA_ASSERT(cond, msg) \
  ((cond) ? (void)0 : ::engine::assertFailed(#cond, msg, __FILE__, __LINE__))
#endif
