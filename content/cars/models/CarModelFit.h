#pragma once
// Where a car's wheels are, as its body model needs to know: the arches are cut
// over the axles and the body sits at the car's ride height.
#include "engine/core/Math.h"

namespace velora {
class CarConfiguration;
}

namespace content {

struct CarModelFit {
  /// m, +z of the car's origin.
  float frontAxle = 1.25f;
  /// m, -z of the car's origin.
  float rearAxle = 1.15f;
  /// m between the wheel centres.
  float frontTrack = 1.35f;
  float rearTrack = 1.35f;
  /// m.
  float wheelDiameter = 0.6f;
  /// m, the ground's height in the car frame while the car rests on its springs.
  float groundY = -0.15f;

  /// The wheel places of a tuning record.
  static CarModelFit of(const velora::CarConfiguration& record);

  float wheelRadius() const { return wheelDiameter * 0.5f; }
  float track() const { return (frontTrack + rearTrack) * 0.5f; }
  /// A point drawn for `design` (y up from the ground) moved onto this car: arches
  /// and overhangs keep their shape, the body between the arches stretches to the
  /// wheelbase, the width follows the track.
  engine::Vec3 fromDesign(const CarModelFit& design, const engine::Vec3& p) const;
};

} // namespace content
