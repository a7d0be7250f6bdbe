#pragma once
// The one way other parts of the game read or drive the car. Velocities are world
// space, m/s; angles radians. Wheels: 0 front-left, 1 front-right, 2 rear-left,
// 3 rear-right.
#include "car/SurfaceType.h"
#include "car/SurfaceTypeConfiguration.h"
#include "engine/core/Math.h"

#include <array>

namespace velora {

class CarConfiguration;

class ICarController {
public:
  virtual ~ICarController() = default;

  /// At least one wheel's ray finds ground.
  virtual bool IsGrounded() const = 0;
  /// |slip angle| at or above the drift threshold.
  virtual bool IsDrifting() const = 0;
  virtual void SetCarConfiguration(CarConfiguration& carConfiguration) = 0;
  /// The installed record itself, or null before one is set.
  virtual CarConfiguration* GetCarConfiguration() const = 0;
  virtual engine::Vec3 GetVelocity() const = 0;
  /// rad, |GetSignedDriftAngle()|.
  virtual float GetDriftAngle() const = 0;
  /// rad; the slip angle while drifting, else exactly 0.
  virtual float GetSignedDriftAngle() const = 0;
  /// rad in [-pi, pi]; positive when the velocity points to the car's left.
  virtual float GetVelocityAngleSigned() const = 0;
  virtual std::array<SurfaceType, 4> GetWheelSurfaceTypes() const = 0;
  /// steering [-1, 1] (positive turns the nose right), acceleration [0, 1].
  virtual void UpdateControls(float steering, float acceleration, bool handbrake) = 0;
  virtual std::array<SurfaceTypeConfiguration, 4> GetCurrentSurfaceTypeConfigurations() const = 0;
  /// Places the car so its suspension at rest length reaches the ground point.
  virtual void SetPositionOver(const engine::Vec3& position) = 0;
  virtual void SetPositionByCenter(const engine::Vec3& position) = 0;
  virtual engine::Vec3 GetPositionByCenter() const = 0;
  virtual void SetVelocity(const engine::Vec3& velocity) = 0;
  /// The velocity's vector component along a world direction; zero for a zero direction.
  virtual engine::Vec3 GetVelocityInGlobalDirection(const engine::Vec3& globalDirection) const = 0;
  /// The same for a direction in the car frame (rotation only).
  virtual engine::Vec3 GetVelocityInLocalDirection(const engine::Vec3& localDirection) const = 0;
  /// Speed strictly above the drift threshold read as m/s.
  virtual bool IsMovingFastEnoughToDrift() const = 0;
};

} // namespace velora
