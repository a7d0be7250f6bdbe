#include "car/CarBodyTilt.h"

#include "car/CarController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <cmath>

namespace velora {

using engine::Vec3;
namespace math = engine::math;

float CarBodyTilt::GetRollRadians() const { return _lastRoll * math::kDeg2Rad; }

void CarBodyTilt::start() { _carController = getComponent<CarController>(); }

void CarBodyTilt::update() {
  const CarController* controller = _carController.get();
  engine::GameObject* body = _bodyToRoll.get();
  if (!controller || !body) return;
  // The velocity along the car's right, and its share of the speed of a full roll.
  const float along = math::dot(controller->GetVelocity(), transform().right());
  const float m = math::lerpAngle(0.0f, _maxRollDegrees, math::clamp01(std::fabs(along) / _maxRollSpeed));
  const float sign = along > 0.0f ? 1.0f : -1.0f;
  engine::Transform& t = body->transform();
  // The body only ever rolls about z, so its angle reads straight off the quaternion.
  const engine::Quat& q = t.localRotation();
  const float current = 2.0f * std::atan2(q.z, q.w) * math::kRad2Deg;
  const float roll = math::lerpAngle(current, -sign * m, math::clamp01(_rollLerpSpeed * time().deltaTime()));
  // Signed, in (-180, 180], for the wheel placement and other readers.
  _lastRoll = math::deltaAngle(0.0f, roll);
  t.setLocalRotation(math::angleAxis(_lastRoll, math::kForward));
}

} // namespace velora
