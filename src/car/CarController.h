#pragma once
// The hub of the simulated car. It owns the tuning record and hands it to the
// suspension, drivetrain and friction; imposes the yaw rate from the steering every
// frame; adds airborne downforce and the handbrake every physics step; and answers
// every question the game asks about the car.
#include "car/ICarController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class RigidBody;
}

namespace velora {

class CarConfiguration;
class CarDrivetrain;
class CarFriction;
class CarSuspension;

struct CarControllerSettings {
  /// The tuning record; shared, not copied.
  CarConfiguration* Configuration = nullptr;
  /// Degrees of slip at which drifting starts; the same number, as m/s, is the least drifting speed.
  float _minSlipAngleDegreesForDrift = 5.0f;
  /// m/s², speed lost per second under the handbrake.
  float _handbrakeDeceleration = 10.0f;
  engine::Handle<CarSuspension> _suspension;
  engine::Handle<CarDrivetrain> _drivetrain;
  engine::Handle<CarFriction> _sidewaysFriction;
};

class CarController : public engine::WithSettings<engine::Component, CarControllerSettings>,
                      public ICarController {
public:
  using ConfigurationEvent = engine::Event<CarConfiguration&>;

  // ICarController.
  bool IsGrounded() const override;
  bool IsDrifting() const override;
  void SetCarConfiguration(CarConfiguration& carConfiguration) override;
  CarConfiguration* GetCarConfiguration() const override { return Configuration; }
  engine::Vec3 GetVelocity() const override;
  float GetDriftAngle() const override;
  float GetSignedDriftAngle() const override;
  float GetVelocityAngleSigned() const override;
  std::array<SurfaceType, 4> GetWheelSurfaceTypes() const override;
  void UpdateControls(float steering, float acceleration, bool handbrake) override;
  std::array<SurfaceTypeConfiguration, 4> GetCurrentSurfaceTypeConfigurations() const override;
  void SetPositionOver(const engine::Vec3& position) override;
  void SetPositionByCenter(const engine::Vec3& position) override;
  engine::Vec3 GetPositionByCenter() const override;
  void SetVelocity(const engine::Vec3& velocity) override;
  engine::Vec3 GetVelocityInGlobalDirection(const engine::Vec3& globalDirection) const override;
  engine::Vec3 GetVelocityInLocalDirection(const engine::Vec3& localDirection) const override;
  bool IsMovingFastEnoughToDrift() const override;

  /// [0, 1]: the mean grip of the surfaces under the four wheels.
  float GetGripMultiplier() const;
  /// Whether a slip angle (rad) counts as drifting; the threshold itself does.
  bool ReachesDriftThreshold(float slipAngle) const;
  /// The downforce's ground test: some wheel stands on a surface the record lists.
  bool IsGroundedForDownforce() const;
  /// Raised with the new record whenever SetCarConfiguration runs.
  ConfigurationEvent& ConfigurationUpdate() { return _configurationUpdate; }

  void awake() override;
  void start() override;
  void update() override;
  void physicsStep() override;

  /// [-1, 1]
  float _steering = 0.0f;
  /// [0, 1]
  float _acceleration = 0.0f;
  bool _handbrake = false;

private:
  ConfigurationEvent _configurationUpdate;
  engine::Handle<engine::RigidBody> _rigidBody;
  /// The slip angle last worked out and the pose and velocity it came from: many
  /// parts ask each frame, and the answer only changes when those do.
  struct SlipAngle {
    engine::Quat rotation{0, 0, 0, 0}; // no rotation is this: the first ask works it out
    engine::Vec3 velocity{0.0f};
    float angle = 0.0f;
  };
  mutable SlipAngle _slip;
};

} // namespace velora
