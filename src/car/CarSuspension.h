#pragma once
// Holds the car up: each physics step one ray per wheel straight down from its
// attach point, and a spring-and-damper push at that point. The hits are the car's
// only contact information; the controller, drivetrain and body view read them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <optional>

namespace engine {
class GameObject;
class PhysicsWorld;
class RigidBody;
} // namespace engine

namespace velora {

class CarConfiguration;

class CarSuspensionSettings {
public:
  /// The only layers the wheel rays can hit.
  engine::LayerMask _roadLayer = engine::LayerMask::none();
  /// Child objects carrying the bump-stop colliders.
  engine::Handle<engine::GameObject> _frontBumpStop;
  engine::Handle<engine::GameObject> _rearBumpStop;

private:
  friend class CarSuspension;
  /// The tuning record, shared (content); set by SetCarConfiguration.
  CarConfiguration* _configuration = nullptr;
};

class CarSuspension : public engine::WithSettings<engine::Component, CarSuspensionSettings> {
public:
  using WheelHits = std::array<std::optional<engine::RaycastHit>, 4>;

  /// Stores the record and places the bump stops from it.
  void SetCarConfiguration(CarConfiguration& configuration);
  /// Hits of the latest step in wheel order; absent before the first step.
  const std::optional<WheelHits>& GetWheelHits() const { return wheelHits; }
  /// Car-frame centres of the visible wheels: on their hit points, else hanging at full extension.
  std::array<engine::Vec3, 4> GetLocalWheelPositions() const;
  /// Car-frame attach point of a wheel (0-3).
  engine::Vec3 LocalAttachPoint(int wheel) const;
  /// Casts the four rays and pushes the body.
  void UpdateSuspension();
  /// The object of the hit collider, or null once that collider is destroyed.
  static engine::GameObject* HitObject(const engine::RaycastHit& hit);

  void awake() override;
  void physicsStep() override { UpdateSuspension(); }

  std::optional<WheelHits> wheelHits;

private:
  /// The body's motion once for all four wheels (pushing it changes none of it).
  struct Motion {
    engine::Vec3 velocity, angularVelocity, centerOfMass;
  };
  void ApplyWheelForce(const engine::Vec3& localAttachPoint, const engine::Vec3& worldAttachPoint, float length,
                       float scale, const engine::Vec3& up, const Motion& motion);

  engine::Handle<engine::RigidBody> _rigidBody;
};

} // namespace velora
