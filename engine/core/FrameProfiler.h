#pragma once
// Where frames spend their time, for benchmarks and tools: each phase of the frame
// and, within the callback phases, each component type. The world times nothing
// until a profiler is installed (World::setProfiler).
#include "engine/core/Component.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class FrameProfiler {
public:
  enum class Phase { physicsStep, simulation, update, lateUpdate, routines, render, destruction, count };

  void add(Phase phase, const ComponentType* type, double seconds);
  void addFrame(double seconds) {
    frameSeconds_ += seconds;
    ++frames_;
  }
  void reset();

  /// s in the phase, over every frame since the last reset.
  double seconds(Phase phase) const { return phase_[static_cast<std::size_t>(phase)]; }
  /// s of one component type's callbacks in the phase.
  double seconds(Phase phase, const ComponentType* type) const;
  template <class T>
  double secondsOf(Phase phase) const {
    return seconds(phase, detail::componentType<T>());
  }
  /// s of whole frames.
  double frameSeconds() const { return frameSeconds_; }
  long frames() const { return frames_; }

private:
  struct Entry {
    Phase phase;
    const ComponentType* type;
    double seconds;
  };
  std::array<double, static_cast<std::size_t>(Phase::count)> phase_{};
  std::vector<Entry> entries_;
  double frameSeconds_ = 0;
  long frames_ = 0;
};

} // namespace engine
