/*
 * Physics steps count time and draw new kicks from the car's speed; frame updates add the current
 * kicks to the local pose and then pull it back towards rest. The two sides share only the kick
 * vectors, which hold their values between draws. Without a random helper no kicks are drawn.
 */
#include "camera/CameraShake.h"

#include "app/RandomHelper.h"
#include "car/CarConfiguration.h"

#include "engine/core/World.h"

namespace velora {

namespace math = engine::math;
using engine::Vec3;

// Blends the car's own top speed with a common one, so different cars shake more alike: with the
// defaults, 100 m/s gives 150.
float CameraShake::ReferenceSpeed(float topSpeed) const {
  return math::lerp(topSpeed, _maxSpeedPullCenter, math::clamp01(_maxSpeedPullForce));
}

void CameraShake::start() {
  _car = CarLink::FindWithTag(world(), "Car");
  _random = RandomHelper::Instance(world());
}

void CameraShake::DrawKicks(RandomUtil& random) {
  const CarConfiguration* configuration = _car ? _car->GetCarConfiguration() : nullptr;
  const float reference = ReferenceSpeed(configuration ? configuration->GetMaxSpeed() : 0.0f);
  const float speed = _car ? math::magnitude(_car->GetVelocity()) : 0.0f;
  const float x = reference > 0.0f ? speed / reference : 0.0f;
  const float a = math::clamp01(_shakeSpeedMultiplier.evaluate(x));
  // Clamped so that speeds beyond the reference cannot push a kick past its set magnitude.
  const float p = math::clamp01(_shakePositionMultiplier.evaluate(x));
  // Drawn in this order: three for the rotation, then three for the position.
  const float r1 = random.SignedValue(), r2 = random.SignedValue(), r3 = random.SignedValue();
  _shakeRotation = Vec3(_shakeRotationMagnitude.x * a * r1, _shakeRotationMagnitude.y * a * r2,
                        _shakeRotationMagnitude.z * a * r3);
  const float r4 = random.SignedValue(), r5 = random.SignedValue(), r6 = random.SignedValue();
  _shakePosition = Vec3(_shakePositionMagnitude.x * p * r4, _shakePositionMagnitude.y * p * r5,
                        _shakePositionMagnitude.z * p * r6);
}

void CameraShake::physicsStep() {
  _shakeTimer += time().deltaTime();
  if (_shakeTimer <= _shakePeriod) return;
  // Subtracting the period rather than zeroing the timer keeps the remainder: 0.06 s against a
  // period of 0.05 carries 0.01 s over, so the average rate holds.
  _shakeTimer -= _shakePeriod;
  if (RandomHelper* helper = _random.get()) DrawKicks(helper->RandomUtil());
}

void CameraShake::update() {
  const float dt = time().deltaTime();
  const float scale = time().timeScale();
  engine::Transform& t = transform();
  // Kicks go in before the pull to rest, so the restore below also acts on what this frame added.
  t.setLocalEulerAngles(t.localEulerAngles() + _shakeRotation * scale);
  t.setLocalPosition(t.localPosition() + _shakePosition * scale);
  t.setLocalRotation(math::lerp(t.localRotation(), math::identity(), dt * _rotationRestoreStrength));
  t.setLocalPosition(math::lerp(t.localPosition(), Vec3(0.0f), dt * _positionRestoreStrength));
}

} // namespace velora
