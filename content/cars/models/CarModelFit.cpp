#include "content/cars/models/CarModelFit.h"

#include "car/CarConfiguration.h"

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
  float z = p.z;
  if (z >= design.frontAxle) {
    z += frontAxle - design.frontAxle;
  } else if (z <= -design.rearAxle) {
    z -= rearAxle - design.rearAxle;
  } else {
    const float wheelbase = design.frontAxle + design.rearAxle;
    z = -rearAxle + (z + design.rearAxle) * (frontAxle + rearAxle) / wheelbase;
  }
  const float x = design.track() > 0.0f ? p.x * track() / design.track() : p.x;
  return {x, p.y + groundY, z};
}

} // namespace content
