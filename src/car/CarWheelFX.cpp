/*
 * Turns the car's slip angle, throttle, handbrake and wheel surfaces into smoke, skid marks and
 * visible wheel motion. On awake each wheel container gets one effect set per configured surface;
 * each physics step then measures the slip once and passes it to the effects and, under throttle,
 * to the wheels. The effects step compares its decision with what _told remembers and touches the
 * trail and particle objects only on a difference, so that memory must be dropped whenever their
 * state may have changed elsewhere.
 */
#include "car/CarWheelFX.h"

#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "car/CarDrivetrain.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

namespace velora {

using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;

// Either handle may be empty, as a surface can be configured without one of the templates; that
// half is skipped. Switching smoke off only stops emission, and the system keeps playing.
void CarWheelFX::WheelEffectContainer::SetEmitting(bool skidMarksEmitting, bool smokeParticlesEmitting) const {
  if (engine::TrailRenderer* marks = SkidMarks.get()) marks->emitting = skidMarksEmitting;
  if (engine::ParticleSystem* smoke = SmokeParticles.get()) {
    if (!smoke->isPlaying()) smoke->play(); // also resumes a paused one
    smoke->emissionEnabled = smokeParticlesEmitting;
  }
}

void CarWheelFX::WheelEffectContainer::SetParticleEmissionCount(int rateOverTime) const {
  if (engine::ParticleSystem* smoke = SmokeParticles.get()) smoke->rateOverTime = static_cast<float>(rateOverTime);
}

// An index outside 0 to 2 falls through to the rear right wheel instead of being rejected;
// EffectsOf must keep the same mapping.
GameObject* CarWheelFX::WheelContainer(int wheel) const {
  switch (wheel) {
    case 0: return _flWheelContainer.get();
    case 1: return _frWheelContainer.get();
    case 2: return _rlWheelContainer.get();
    default: return _rrWheelContainer.get();
  }
}

CarWheelFX::WheelEffects& CarWheelFX::EffectsOf(int wheel) {
  switch (wheel) {
    case 0: return _flEffects;
    case 1: return _frEffects;
    case 2: return _rlEffects;
    default: return _rrEffects;
  }
}

// The cast only reuses the mapping in EffectsOf, which modifies nothing, and the result goes out
// as const again.
const CarWheelFX::WheelEffects& CarWheelFX::Effects(int wheel) const {
  return const_cast<CarWheelFX*>(this)->EffectsOf(wheel);
}

void CarWheelFX::awake() {
  _carController = getComponent<CarController>();
  drivetrain = getComponent<CarDrivetrain>();
  for (int i = 0; i < 4; ++i) {
    // A copy of a car that already had its effects keeps them (remapped).
    if (GameObject* container = WheelContainer(i); container && EffectsOf(i).empty())
      SetUpEffects(*container, EffectsOf(i));
  }
  SetTrailLifetime(effectsTimeAlive);
}

// UpdateEffects resizes the emptied lists with entries whose valid is false, which forces a full
// resend.
void CarWheelFX::onEnable() {
  // Back from being switched off, the systems may have stopped: tell them again.
  for (std::vector<Told>& told : _told) told.clear();
}

void CarWheelFX::SetUpEffects(GameObject& container, WheelEffects& effects) {
  // First child, so the wheel model is always the container's second.
  GameObject& holder = world().createObject("EffectContainer", &container.transform());
  // UpdateWheels spins child 1, so with the holder anywhere but in front it could turn the effects
  // instead of the wheel.
  holder.transform().setSiblingIndex(0);
  for (const SurfaceEffectConfiguration& config : _surfaceEffectConfigurations) {
    WheelEffectContainer e;
    e.Parent = holder;
    e.SurfaceType = config.Surface;
    e.MinParticleEmissionRateOverTime = config.MinParticleEmissionRateOverTime;
    e.MaxParticleEmissionRateOverTime = config.MaxParticleEmissionRateOverTime;
    if (const GameObject* smokeTemplate = config.SmokeParticles.get()) {
      GameObject& smoke = world().instantiate(*smokeTemplate, &holder.transform());
      smoke.setActive(true);
      e.SmokeParticles = smoke.getComponent<engine::ParticleSystem>();
    }
    if (const GameObject* marksTemplate = config.SkidMarks.get()) {
      GameObject& marks = world().instantiate(*marksTemplate, &holder.transform());
      // The offset adds to the template's own position: with the default -0.5, a local y of 0.1
      // becomes -0.4.
      marks.transform().setLocalPosition(marks.transform().localPosition() + _tyreMarksEmitterPositionOffset);
      marks.setActive(true);
      e.SkidMarks = marks.getComponent<engine::TrailRenderer>();
    }
    // Start silent, or the templates' own emission settings would apply until the first physics
    // step.
    e.SetEmitting(false, false);
    effects.push_back(e);
  }
}

// Leaves effectsTimeAlive itself alone, so RestoreEffectsMaxLifeTime can return to it after an
// unlimited spell.
void CarWheelFX::SetTrailLifetime(float seconds) {
  for (int i = 0; i < 4; ++i)
    for (const WheelEffectContainer& e : EffectsOf(i))
      if (engine::TrailRenderer* marks = e.SkidMarks.get()) marks->time = seconds;
}

void CarWheelFX::KeepEffectsAliveForever() { SetTrailLifetime(engine::TrailRenderer::kUnlimited); }

void CarWheelFX::RestoreEffectsMaxLifeTime() { SetTrailLifetime(effectsTimeAlive); }

// Takes effect at the next UpdateEffects, where both the drift and the handbrake case depend on
// these switches.
void CarWheelFX::SetEmitable(bool emitting) {
  _showSmokeParticles = emitting;
  _showTyreMarks = emitting;
}

// Emission states are not touched, so _told stays correct and a wheel that is emitting carries on.
void CarWheelFX::Clear() {
  for (int i = 0; i < 4; ++i)
    for (const WheelEffectContainer& e : EffectsOf(i)) {
      if (engine::TrailRenderer* marks = e.SkidMarks.get()) marks->clear();
      if (engine::ParticleSystem* smoke = e.SmokeParticles.get()) smoke->clear();
    }
}

namespace {
/// The drivetrain is on and under throttle: effects may show and the wheels turn.
bool Driving(const CarDrivetrain* drivetrain) { return drivetrain && drivetrain->GetAcceleration() > 0.0f; }
} // namespace

void CarWheelFX::physicsStep() {
  const CarController* car = _carController.get();
  if (!car) return;
  // The slip angle once a step; the drift is it past the threshold (else 0).
  const float slip = car->GetVelocityAngleSigned();
  const float drift = car->ReachesDriftThreshold(slip) ? std::fabs(slip) : 0.0f;
  UpdateEffects(drift);
  // UpdateEffects runs without throttle too, because it must switch the effects off; the wheels
  // just hold their last pose.
  if (Driving(drivetrain.get())) UpdateWheels(slip, drift);
}

void CarWheelFX::UpdateEffects(float drift) {
  const CarController& car = *_carController;
  const std::array<velora::SurfaceType, 4> surfaces = car.GetWheelSurfaceTypes();
  // The front wheels can visibly steer into the slide up to the maximum angle, so only drift
  // beyond it counts for them. With 30 degrees (0.524 rad), a drift of 0.7 leaves 0.176, while 0.4
  // leaves 0 and only the rear wheels show drift effects.
  const float front = std::max(0.0f, drift - _maxSteeringAngle * math::kDeg2Rad);
  const float throttle = car._acceleration;
  const float speed = math::magnitude(car.GetVelocity());
  const bool driving = Driving(drivetrain.get());
  const bool handbrake = car._handbrake;
  const float share = drift / math::kPi;

  for (int i = 0; i < 4; ++i) {
    const float measure = i < 2 ? front : drift;
    bool smoke = false, marks = false;
    if (measure > 0.0f && throttle > _minAcceleratorForEffects) {
      smoke = _showSmokeParticles;
      marks = _showTyreMarks;
    } else {
      // Handbrake smoke also needs some speed, so a standing car makes none; marks have no such
      // condition.
      smoke = handbrake && speed > _minSpeedForHandbrakeSmoke && _showSmokeParticles;
      marks = handbrake && _showTyreMarks;
    }
    const WheelEffects& effects = EffectsOf(i);
    std::vector<Told>& told = _told[static_cast<std::size_t>(i)];
    told.resize(effects.size());
    for (std::size_t k = 0; k < effects.size(); ++k) {
      const WheelEffectContainer& e = effects[k];
      const bool here = driving && e.SurfaceType == surfaces[static_cast<std::size_t>(i)];
      const float low = static_cast<float>(e.MinParticleEmissionRateOverTime);
      const float high = static_cast<float>(e.MaxParticleEmissionRateOverTime);
      // The rate follows the full drift on front wheels as well: a range of 10 to 50 at a drift of
      // pi/4 gives a share of 0.25 and a rate of 20.
      const Told now{here && marks, here && smoke, math::floorToInt(low + (high - low) * share), true};
      Told& last = told[k];
      // A rate shows only while the smoke is on: one that is off takes it when it comes on.
      const bool rateShows = now.smoke || !last.valid || last.smoke;
      if (last.valid && last.marks == now.marks && last.smoke == now.smoke && (last.rate == now.rate || !rateShows))
        continue;
      e.SetEmitting(now.marks, now.smoke);
      e.SetParticleEmissionCount(now.rate);
      // Stored only after sending, so a rate skipped while smoke is off never counts as told.
      last = now;
    }
  }
}

void CarWheelFX::UpdateWheels(float slip, float drift) {
  const CarController& car = *_carController;
  const CarConfiguration* c = car.GetCarConfiguration();
  // Guards the division by the radius below; without a usable diameter the wheels neither spin nor
  // steer.
  if (!c || c->WheelDiameter <= 0.0f) return;
  const float dt = time().fixedDeltaTime();
  // Angular speed is speed over radius: 15 m/s on a 0.6 m wheel gives 50 rad/s.
  const float rolling = math::magnitude(car.GetVelocityInLocalDirection(math::kForward)) / (c->WheelDiameter * 0.5f);
  // With a multiplier of 2, a drift of pi/2 spins the wheels 1.5 times as fast as rolling.
  const float spinUp = 1.0f + (_maxWheelSpinSpeedDriftMultiplier - 1.0f) * std::min(1.0f, drift / math::kPi);
  const float driftSpin = std::max(rolling * spinUp, _minDriveWheelSpinSpeed);
  const float rate = car._acceleration <= _minAcceleratorForEffects ? rolling : driftSpin;
  const engine::Quat spin = math::angleAxis(rate * math::kRad2Deg * dt, math::kRight);
  // The front wheels point along the way the car travels.
  const float target = math::clamp(-slip * math::kRad2Deg, -_maxSteeringAngle, _maxSteeringAngle);
  const float blend = _steeringLerpSpeed * dt;
  for (int i = 0; i < 4; ++i) {
    GameObject* container = WheelContainer(i);
    if (!container) continue;
    engine::Transform& t = container->transform();
    // A container with a single child holds no wheel model beside the effects, so it only steers.
    if (t.childCount() > 1) {
      engine::Transform& wheel = t.child(1);
      wheel.setLocalRotation(wheel.localRotation() * spin);
    }
    // A container only ever turns about its y, so its angle reads straight off the quaternion.
    const engine::Quat& q = t.localRotation();
    const float aim = i < 2 ? target : 0.0f;
    if (aim == 0.0f && q.y == 0.0f && q.w > 0.0f) continue; // straight and staying so (the rear wheels)
    // For a pure y turn, y and w are the sine and cosine of half the angle: both at 0.707 give 90
    // degrees.
    const float current = 2.0f * std::atan2(q.y, q.w) * math::kRad2Deg;
    float steer = math::lerpAngle(current, aim, blend);
    if (std::fabs(math::deltaAngle(steer, aim)) < 1e-3f) steer = aim; // settles instead of creeping for ever
    if (steer != current) t.setLocalRotation(math::angleAxis(steer, math::kUp)); // settled wheels stay untouched
  }
}

} // namespace velora
