#pragma once
// A random shake of its own object's local pose that grows with the car's speed:
// new kicks drawn every period, re-applied every frame while the pose is pulled
// back to rest, so the object jitters round its rest pose. Paused time adds none.
#include "car/CarLink.h"

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace velora {

class RandomHelper;
class RandomUtil;

struct CameraShakeSettings {
  /// Rotation amplitude factor against speed / reference speed.
  engine::Curve _shakeSpeedMultiplier = engine::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// Position amplitude factor, same input.
  engine::Curve _shakePositionMultiplier = engine::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  /// degrees: the largest Euler-angle kick per axis.
  engine::Vec3 _shakeRotationMagnitude{1.0f};
  /// m: the largest position kick per axis.
  engine::Vec3 _shakePositionMagnitude{1.0f};
  /// s between new kicks.
  float _shakePeriod = 0.05f;
  /// 1/s: return to the rest rotation.
  float _rotationRestoreStrength = 1.0f;
  /// 1/s: return to the rest position.
  float _positionRestoreStrength = 1.0f;
  /// m/s: the reference speed is pulled towards this.
  float _maxSpeedPullCenter = 200.0f;
  /// [0, 1]: how far the reference speed is pulled.
  float _maxSpeedPullForce = 0.5f;
};

class CameraShake : public engine::WithSettings<engine::Component, CameraShakeSettings> {
public:
  /// s since the last kick.
  float _shakeTimer = 0.0f;
  /// degrees per frame.
  engine::Vec3 _shakeRotation{0.0f};
  /// m per frame.
  engine::Vec3 _shakePosition{0.0f};
  /// Found before the first frame on the object tagged "Car".
  CarLink _car;

  /// m/s: the speed at which the amplitude curves read 1, for a car's top speed.
  float ReferenceSpeed(float topSpeed) const;

  void start() override;
  void physicsStep() override;
  void update() override;

private:
  void DrawKicks(RandomUtil& random);
  engine::Handle<RandomHelper> _random;
};

} // namespace velora
