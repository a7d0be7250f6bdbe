#pragma once
// Maps the objects and components of an original tree to their copies. While a
// tree copy assigns the copy's settings it is installed as the handle copy
// observer: a handle copied from the original's settings that points into the
// original tree is written pointing at the copy; any other handle is copied as it is.
#include "engine/core/Handle.h"

#include <vector>

namespace engine {

class ObjectRemap final : public HandleCopyObserver {
public:
  void add(const Object& original, const Object& copy);
  /// Call once every pair is added, before the first look-up.
  void seal();
  /// The copy's id for an id in the original tree; any other id unchanged.
  ObjectSlots::Id find(ObjectSlots::Id original) const;

  void copy(ObjectSlots::Id& to, ObjectSlots::Id from) override { to = find(from); }

private:
  struct Pair {
    ObjectSlots::Id original;
    ObjectSlots::Id copy;
  };
  std::vector<Pair> pairs_; // by original slot index once sealed
};

} // namespace engine
