#pragma once
// Debug builds trap invalid floating-point operations; graphics drivers (Mesa's
// software rasteriser among them) do such operations on purpose. Every call into
// SDL or OpenGL runs with the traps paused. Threads a driver starts meanwhile
// inherit the paused state.
#if defined(__GLIBC__)
#include <fenv.h>
#endif

namespace engine {

class FloatTrapsPaused {
public:
#if defined(__GLIBC__) && defined(FE_INVALID)
  FloatTrapsPaused() : saved_(fegetexcept()) {
    if (saved_) fedisableexcept(FE_ALL_EXCEPT);
  }
  ~FloatTrapsPaused() {
    if (saved_) {
      feclearexcept(FE_ALL_EXCEPT);
      feenableexcept(saved_);
    }
  }

private:
  int saved_;
#endif
public:
  FloatTrapsPaused(const FloatTrapsPaused&) = delete;
  FloatTrapsPaused& operator=(const FloatTrapsPaused&) = delete;
};

} // namespace engine
