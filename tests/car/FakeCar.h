/*
 * Answers most questions about the car straight from public fields, which a test writes before the
 * code under test reads them through the interface. Nothing is simulated and the fields don't
 * influence each other, so a test that wants a drifting car must set the flag, the angle and the
 * velocity itself. Control calls are stored rather than acted on. Positions live in the owning
 * object's Transform, so the component must sit on a GameObject.
 */
#pragma once
// A stand-in car for the tests of everything that reads or drives the car through
// ICarController: it reports what the test sets and records the controls it is sent.
#include "car/ICarController.h"
#include "car/SurfaceType.h"
#include "car/SurfaceTypeConfiguration.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <array>

namespace testing_support {

class FakeCar : public engine::Component, public velora::ICarController {
public:
  bool grounded = true;
  bool drifting = false;
  float driftAngle = 0.0f; // rad
  engine::Vec3 velocity{0.0f};
  /// The score factor of the surface under every wheel.
  float surfaceScore = 1.0f;
  std::array<velora::SurfaceType, 4> surfaces{velora::SurfaceType::tarmac, velora::SurfaceType::tarmac,
                                              velora::SurfaceType::tarmac, velora::SurfaceType::tarmac};
  // Not owned: it points at the caller's record, which must outlive its use here, and is null
  // until one is set.
  velora::CarConfiguration* configuration = nullptr;
  // The last controls sent.
  float steering = 0.0f, throttle = 0.0f;
  bool handbrake = false;
  // Lets a test tell zero controls that were sent from no call at all.
  int controlCalls = 0;

  bool IsGrounded() const override { return grounded; }
  bool IsDrifting() const override { return drifting; }
  void SetCarConfiguration(velora::CarConfiguration& c) override { configuration = &c; }
  velora::CarConfiguration* GetCarConfiguration() const override { return configuration; }
  engine::Vec3 GetVelocity() const override { return velocity; }
  float GetDriftAngle() const override { return driftAngle; }
  // Shares its field with the unsigned getter, so a negative test value comes back negative from
  // both.
  float GetSignedDriftAngle() const override { return driftAngle; }
  float GetVelocityAngleSigned() const override { return 0.0f; }
  std::array<velora::SurfaceType, 4> GetWheelSurfaceTypes() const override { return surfaces; }
  void UpdateControls(float s, float a, bool h) override {
    steering = s;
    throttle = a;
    handbrake = h;
    ++controlCalls;
  }
  // Reports tarmac for all four wheels whatever surfaces holds; only the score factor can be
  // varied.
  std::array<velora::SurfaceTypeConfiguration, 4> GetCurrentSurfaceTypeConfigurations() const override {
    velora::SurfaceTypeConfiguration c(velora::SurfaceType::tarmac, 1.0f, surfaceScore);
    return {c, c, c, c};
  }
  void SetPositionOver(const engine::Vec3& p) override { transform().setPosition(p); }
  void SetPositionByCenter(const engine::Vec3& p) override { transform().setPosition(p); }
  engine::Vec3 GetPositionByCenter() const override { return transform().position(); }
  void SetVelocity(const engine::Vec3& v) override { velocity = v; }
  // The direction is ignored and the whole velocity returned, here and in the local variant.
  engine::Vec3 GetVelocityInGlobalDirection(const engine::Vec3&) const override { return velocity; }
  engine::Vec3 GetVelocityInLocalDirection(const engine::Vec3&) const override { return velocity; }
  // Strictly above 5: a velocity of (3, 0, 4) has length 5 and is still too slow.
  bool IsMovingFastEnoughToDrift() const override { return glm::length(velocity) > 5.0f; }
};

} // namespace testing_support
