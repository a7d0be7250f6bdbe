/*
 * Turns the tracked car's speed and drift into one clamped power each frame, then maps that to the
 * emission radius.
 */
#include "camera/SpeedLinesScaler.h"

#include "inventory/GameSettings.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace velora {

namespace math = engine::math;

float SpeedLinesScaler::Power(float speed, float driftAngle) const {
  // With a range of 10 to 50, speed 30 gives 0.5, and a 45 degree drift at the default factor adds
  // 0.5 for full power. Below Min this term is negative and drift adds nothing, so the clamp
  // yields 0.
  const float y = _speedForEffects.InverseLerp(speed);
  const float x = speed > _speedForEffects.Min ? _angleDegreesEffectPower * driftAngle * math::kRad2Deg : 0.0f;
  const float power = x + y;
  return std::isnan(power) ? 0.0f : math::clamp01(power);
}

void SpeedLinesScaler::start() {
  _car = CarLink::FindWithTag(world(), _objectToTrackTag);
  _settings = GameSettings::Instance(world());
}

void SpeedLinesScaler::update() {
  engine::ParticleSystem* lines = _speedLines.get();
  if (!lines) return;
  if (const GameSettings* settings = _settings.get())
    if (lines->gameObject().activeSelf() != settings->SpeedLines) lines->gameObject().setActive(settings->SpeedLines);
  const float power = _car ? Power(math::magnitude(_car->GetVelocity()), _car->GetDriftAngle()) : 0.0f;
  lines->shape.radius = _shapeRadius.Lerp(power);
}

} // namespace velora
