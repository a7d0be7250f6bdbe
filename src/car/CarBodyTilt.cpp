#include "car/CarBodyTilt.h"

#include "car/CarController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace velora {

using engine::Vec3;
namespace math = engine::math;

float CarBodyTilt::GetRollRadians() const { return _lastRoll * math::kDeg2Rad; }

void CarBodyTilt::start() { _carController = getComponent<CarController>(); }

void CarBodyTilt::remapReferences(const engine::ObjectRemap& remap) {
  remap.remap(_bodyToRoll);
  remap.remap(_carController);
}

void CarBodyTilt::update() {
  const CarController* controller = _carController.get();
  engine::GameObject* body = _bodyToRoll.get();
  if (!controller || !body) return;
  const Vec3 sideways = controller->GetVelocityInLocalDirection(math::kRight);
  const float m = math::lerpAngle(0.0f, _maxRollDegrees, math::clamp01(math::magnitude(sideways) / _maxRollSpeed));
  const float sign = math::dot(sideways, transform().right()) > 0.0f ? 1.0f : -1.0f;
  engine::Transform& t = body->transform();
  const float roll = math::lerpAngle(t.localEulerAngles().z, -sign * m, math::clamp01(_rollLerpSpeed * time().deltaTime()));
  // Euler angles read back in [0, 360); keep the roll signed for the wheel placement and readers.
  _lastRoll = math::deltaAngle(0.0f, roll);
  t.setLocalEulerAngles(Vec3(0.0f, 0.0f, _lastRoll));
}

} // namespace velora
