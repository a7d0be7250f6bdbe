/*
 * Turns each co_await into a record on the promise: the kind of wait, plus a deadline or condition
 * where it needs one. The clock must be set before a wait that reads it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing sorts the exception by type. Once logged it goes no further, and the coroutine
    // moves on to its final suspend.
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    log::error("Routine failed with an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::scaledSeconds;
  until = clock(wait, clockContext) + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = WaitKind::unscaledSeconds;
  until = clock(wait, clockContext) + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
  wait = WaitKind::frame;
  // At frame 41 this stores 42.
  until = clock(wait, clockContext) + 1; // frame number
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitPhysicsStep) {
  wait = WaitKind::physicsStep;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::predicate;
  condition = std::move(w.condition);
  return {};
}

} // namespace engine
