/*
 * Adds up seconds per phase and, when a component type is given, also per pair of phase and type,
 * found by linear search.
 */
#include "engine/core/FrameProfiler.h"

namespace engine {

void FrameProfiler::add(Phase phase, const ComponentType* type, double seconds) {
  phase_[static_cast<std::size_t>(phase)] += seconds;
  if (!type) return;
  for (Entry& e : entries_)
    if (e.phase == phase && e.type == type) {
      e.seconds += seconds;
      return;
    }
  entries_.push_back({phase, type, seconds});
}

double FrameProfiler::seconds(Phase phase, const ComponentType* type) const {
  for (const Entry& e : entries_)
    if (e.phase == phase && e.type == type) return e.seconds;
  return 0.0;
}

void FrameProfiler::reset() {
  phase_ = {};
  // Entries are zeroed, not erased, so later frames reuse them without growing the vector.
  for (Entry& e : entries_) e.seconds = 0.0;
  frameSeconds_ = 0;
  frames_ = 0;
}

} // namespace engine
