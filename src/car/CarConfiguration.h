#pragma once
// The tuning record of one drivable car colour variant. Records are content:
// shared by reference, never copied during play; only the four handling
// multipliers are written at run time, and every holder sees them at once.
#include "car/SurfaceTypeConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace velora {

class CarConfiguration {
public:
  CarConfiguration();

  /// The first entry for the surface in list order, else SurfaceTypeConfigurationDefault.
  const SurfaceTypeConfiguration& GetSurfaceTypeConfiguration(SurfaceType surfaceType) const;
  /// m/s; the top speed every consumer outside the drivetrain normalises by.
  float GetMaxSpeed() const { return MaxDrivetrainSpeed * TopSpeedMultiplier; }

  /// m/s², at full throttle and zero forward speed.
  float MaxAcceleration = 4.0f;
  /// m/s; forward speed at which the drive fades to zero, > 0.
  float MaxDrivetrainSpeed = 50.0f;
  /// rad/s, yaw rate at full steering.
  float MaxSteeringSpeed = 2.0f;
  /// m/s², sideways friction at zero slip angle.
  float ConstantFriction = 4.0f;
  /// m/s² per rad of slip angle.
  float FrictionWithLinearSlipAngle = 4.0f;
  /// m/s² per rad² of slip angle.
  float FrictionWithSlipAngleSquared = 4.0f;
  /// m/s², cap of the friction sum.
  float MaxFriction = 30.0f;
  /// Fraction of the speed added downwards per physics step while airborne and rising.
  float DownforceAccelerationPerMS = 1.0f;

  SurfaceTypeConfiguration SurfaceTypeConfigurationDefault{SurfaceType::none, 0.0f, 0.0f};
  std::vector<SurfaceTypeConfiguration> SurfaceTypeConfigurations;

  /// Template of the visible body model.
  engine::Handle<engine::GameObject> Body;
  /// Template of one wheel model, authored at diameter 1, spinning about its local x.
  engine::Handle<engine::GameObject> Wheel;

  /// N, spring force at full compression.
  float SuspensionStrength = 30000.0f;
  /// N, spring force at the target length and the scale of the force beyond it.
  float SuspensionStrengthLongerThanTarget = 10000.0f;
  /// N per m/s, at or shorter than the target length.
  float SuspensionDamping = 3000.0f;
  /// N per m/s, longer than the target length.
  float SuspensionDampingLongerThanTarget = 3000.0f;
  /// m, height of the four attach points in the car frame.
  float SuspensionAttachPoint = 0.0f;
  /// m, length at full compression; differs from TargetSuspensionLength.
  float MinSuspensionLength = 0.0f;
  /// m, rest length the spring curve is built around.
  float TargetSuspensionLength = 0.0f;
  /// m, full extension and the reach of the wheel rays; differs from SuspensionAttachPoint.
  float MaxSuspensionLength = 0.0f;
  /// m, +z in the car frame.
  float FrontAxleDistanceFromCenter = 1.42f;
  /// m, -z in the car frame.
  float RearAxleDistanceFromCenter = 1.28f;
  /// m, track of the front wheels.
  float FrontWheelsDistance = 1.56f;
  /// m, track of the rear wheels.
  float RearWheelsDistance = 1.6f;
  /// m.
  float WheelDiameter = 0.65f;
  /// m, from the car's origin to its rear.
  float CarRearOffset = 2.0f;

  /// Looping engine sound.
  std::shared_ptr<engine::AudioClip> IdleSound;
  /// Engine pitch at the bottom and the top of a gear.
  float MinPitch = 0.0f;
  float MaxPitch = 0.0f;
  /// Swatches of this colour variant, linear RGBA.
  std::vector<engine::Vec4> Colors;

  // Run-time handling factors, written by CarConfigurationSetter.
  float AccelerationMultiplier = 1.0f;
  float TopSpeedMultiplier = 1.0f;
  float FrictionMultiplier = 1.0f;
  float SteeringSpeedMultiplier = 1.0f;
};

} // namespace velora
