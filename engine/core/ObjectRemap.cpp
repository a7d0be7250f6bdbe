/*
 * Collects pairs of slot ids unsorted, sorts them once by original index, then answers each
 * look-up by a binary search that relies on that order.
 */
#include "engine/core/ObjectRemap.h"

#include <algorithm>

namespace engine {

void ObjectRemap::add(const Object& original, const Object& copy) {
  pairs_.push_back({original.slotId(), copy.slotId()});
}

void ObjectRemap::seal() {
  std::sort(pairs_.begin(), pairs_.end(),
            [](const Pair& a, const Pair& b) { return a.original.index < b.original.index; });
}

ObjectSlots::Id ObjectRemap::find(ObjectSlots::Id original) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original.index,
                             [](const Pair& p, std::uint32_t index) { return p.original.index < index; });
  // The generation must match too, so a stale handle to a reused slot is not redirected.
  if (it != pairs_.end() && it->original.index == original.index && it->original.generation == original.generation)
    return it->copy;
  return original;
}

} // namespace engine
