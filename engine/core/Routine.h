#pragma once
// Routines: C++20 coroutines scheduled by the world on the main thread.
//
//   engine::Routine Fade(float seconds) {
//     co_await engine::WaitSeconds{seconds};
//     ...
//   }
//   startRoutine(Fade(0.5f));
//
// A routine runs at once until its first wait, belongs to the component that
// started it and ends when that component's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { none, frame, scaledSeconds, unscaledSeconds, physicsStep, predicate };

/// Waits scaled seconds (stopped while the time scale is 0).
struct WaitSeconds {
  float seconds;
};
/// Waits real seconds, whatever the time scale.
struct WaitRealSeconds {
  float seconds;
};
/// Waits until the next frame's routine phase.
struct WaitFrame {};
/// Waits until after the next physics step.
struct WaitPhysicsStep {};
/// Polls once a frame until the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
};

class Routine {
public:
  struct promise_type {
    WaitKind wait = WaitKind::none;
    double until = 0; // seconds on the matching clock
    std::function<bool()> condition;
    double (*clock)(WaitKind, void*) = nullptr;
    void* clockContext = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(WaitFrame);
    std::suspend_always await_transform(WaitPhysicsStep);
    std::suspend_always await_transform(WaitUntil w);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

using RoutineId = std::uint64_t;

} // namespace engine
