/*
 * Reads wheel places from a tuning record and uses two such sets to move a body point from the car
 * it was drawn for to another.
 */
#include "content/cars/models/CarModelFit.h"

#include "car/CarConfiguration.h"

#include <algorithm>

namespace content {

using engine::Vec3;

CarModelFit CarModelFit::of(const velora::CarConfiguration& c) {
  CarModelFit f;
  f.frontAxle = c.FrontAxleDistanceFromCenter;
  f.rearAxle = c.RearAxleDistanceFromCenter;
  f.frontTrack = c.FrontWheelsDistance;
  f.rearTrack = c.RearWheelsDistance;
  f.wheelDiameter = c.WheelDiameter;
  f.groundY = c.SuspensionAttachPoint - c.TargetSuspensionLength;
  return f;
}

Vec3 CarModelFit::fromDesign(const CarModelFit& design, const Vec3& p) const {
  // The arches and the overhangs move with their axles unchanged; only the body
  // between the arches stretches to the other wheelbase.
  const float arch = std::max(design.wheelRadius(), wheelRadius()) + 0.12f;
  // The same arch size is used on both sides, so the three pieces of z meet without a step. With
  // 0.6 m wheels and the front axle going from 1.15 to 1.25, from1 = 0.73 lands on to1 = 0.83
  // whether shifted or stretched.
  const float from0 = -design.rearAxle + arch, from1 = design.frontAxle - arch;
  const float to0 = -rearAxle + arch, to1 = frontAxle - arch;
  float z = p.z;
  if (z >= from1) {
    z += frontAxle - design.frontAxle;
  } else if (z <= from0) {
    z -= rearAxle - design.rearAxle;
  } else if (from1 > from0) {
    z = to0 + (z - from0) * (to1 - to0) / (from1 - from0);
  }
  const float x = design.track() > 0.0f ? p.x * track() / design.track() : p.x;
  return {x, p.y + groundY, z};
}

} // namespace content
