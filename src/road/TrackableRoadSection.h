#pragma once
// What a road piece offers the car tracker.
#include "engine/core/Math.h"

namespace velora {

class TrackableRoadSection {
public:
  virtual ~TrackableRoadSection() = default;
  /// The piece's section number.
  virtual int GetN() const = 0;
  /// One metre further along the velocity, progress would not be lower.
  virtual bool IsGoingForward(const engine::Vec3& position, const engine::Vec3& velocity) const = 0;
  /// Progress through the piece, [0, 1].
  virtual float GetT(const engine::Vec3& position) const = 0;
  /// Where a car may be put back onto this piece, and its heading there.
  virtual engine::Vec3 GetSafeStartPosition() = 0;
  virtual engine::Quat GetSafeStartRotation() = 0;
};

} // namespace velora
