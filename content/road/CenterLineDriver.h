#pragma once
// Drives a real car along the centre line of the laid road: it aims the car's
// velocity at a point ahead on the line, leading with the nose as a drifting driver
// does, and holds a fixed throttle. A stand-in driver for checks and demos.
#include "content/road/CenterLine.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cmath>

namespace velora {
class CarController;
}

namespace content {

struct CenterLineDriverSettings {
  engine::Handle<velora::RoadGenerator> generator;
  engine::Handle<velora::CarController> car;
  engine::Handle<velora::CarTracker> tracker;
  float throttle = 1.0f;       ///< [0, 1]
  float lookAhead = 6.0f;      ///< m, plus lookAheadTime at the current speed
  float lookAheadTime = 0.35f; ///< s
  /// rad of slip the nose may lead the velocity by, to bend the velocity.
  float maxLead = 0.7f;
  float leadGain = 2.0f;    ///< rad of lead per rad of velocity error
  float headingGain = 8.0f; ///< rad/s of yaw per rad of heading error
};

class CenterLineDriver : public engine::WithSettings<engine::Component, CenterLineDriverSettings> {
public:
  void update() override;

  /// The point on the centre line nearest the car and the point aimed at, for checks.
  engine::Vec3 Nearest() const { return _line.Nearest(); }
  engine::Vec3 Aim() const { return _line.Aim(); }
  /// m from the centre line (ground plane), at the last update.
  float Offset() const { return std::abs(_line.Offset()); }

private:
  CenterLine _line;
};

} // namespace content
