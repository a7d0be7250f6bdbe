#pragma once
// Tyre smoke, skid marks and the visible wheels' spin and steer. Each wheel holds
// one smoke system and one skid-mark trail per configured surface; only the set of
// the surface the wheel is on may emit, while the car drifts under throttle or
// the handbrake is on.
#include "car/SurfaceType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>
#include <vector>

namespace engine {
class ParticleSystem;
class TrailRenderer;
} // namespace engine

namespace velora {

class CarController;
class CarDrivetrain;

struct CarWheelFXSettings {
  /// The look of one surface's effects: templates carrying a ParticleSystem and a
  /// TrailRenderer, and the smoke rate range (particles per second).
  struct SurfaceEffectConfiguration {
    velora::SurfaceType Surface = velora::SurfaceType::tarmac;
    engine::Handle<engine::GameObject> SmokeParticles;
    engine::Handle<engine::GameObject> SkidMarks;
    int MinParticleEmissionRateOverTime = 0;
    int MaxParticleEmissionRateOverTime = 0;
  };

  /// One wheel's effects for one surface.
  struct WheelEffectContainer {
    /// The wheel's "EffectContainer" object.
    engine::Handle<engine::GameObject> Parent;
    velora::SurfaceType SurfaceType = velora::SurfaceType::tarmac;
    engine::Handle<engine::TrailRenderer> SkidMarks;
    engine::Handle<engine::ParticleSystem> SmokeParticles;
    int MinParticleEmissionRateOverTime = 0;
    int MaxParticleEmissionRateOverTime = 0;

    void SetEmitting(bool skidMarksEmitting, bool smokeParticlesEmitting) const;
    void SetParticleEmissionCount(int rateOverTime) const;
  };
  using WheelEffects = std::vector<WheelEffectContainer>;

  engine::Handle<engine::GameObject> _flWheelContainer;
  engine::Handle<engine::GameObject> _frWheelContainer;
  engine::Handle<engine::GameObject> _rlWheelContainer;
  engine::Handle<engine::GameObject> _rrWheelContainer;
  /// Added to each skid-mark emitter's local position (m).
  engine::Vec3 _tyreMarksEmitterPositionOffset{0.0f, -0.5f, 0.0f};
  /// Throttle above which drift effects and wheel-spin show.
  float _minAcceleratorForEffects = 0.2f;
  /// per second.
  float _steeringLerpSpeed = 4.0f;
  /// Wheel-spin factor at a drift angle of pi.
  float _maxWheelSpinSpeedDriftMultiplier = 2.0f;
  /// rad/s, the least wheel spin under throttle.
  float _minDriveWheelSpinSpeed = 10.0f;
  std::vector<SurfaceEffectConfiguration> _surfaceEffectConfigurations;
  /// degrees, the largest visible front-wheel angle.
  float _maxSteeringAngle = 30.0f;
  /// m/s
  float _minSpeedForHandbrakeSmoke = 1.0f;
  /// s, lifetime of skid marks.
  float effectsTimeAlive = 5.0f;
  WheelEffects _flEffects;
  WheelEffects _frEffects;
  WheelEffects _rlEffects;
  WheelEffects _rrEffects;
  bool _showSmokeParticles = true;
  bool _showTyreMarks = true;
};

class CarWheelFX : public engine::WithSettings<engine::Component, CarWheelFXSettings> {
public:
  /// Marks laid so far stay for good (after a crash).
  void KeepEffectsAliveForever();
  /// Marks fade after effectsTimeAlive again.
  void RestoreEffectsMaxLifeTime();
  /// Both master switches.
  void SetEmitable(bool emitting);
  /// Erases every skid mark and smoke particle.
  void Clear();
  /// The effect sets of a wheel (0 front-left ... 3 rear-right).
  const WheelEffects& Effects(int wheel) const;

  void awake() override;
  void onEnable() override;
  void physicsStep() override;

  engine::Handle<CarController> _carController;
  engine::Handle<CarDrivetrain> drivetrain;

private:
  engine::GameObject* WheelContainer(int wheel) const;
  WheelEffects& EffectsOf(int wheel);
  void SetUpEffects(engine::GameObject& container, WheelEffects& effects);
  void SetTrailLifetime(float seconds);
  /// drift: rad, the slip angle past the drift threshold, else 0.
  void UpdateEffects(float drift);
  void UpdateWheels(float slip, float drift);

  /// What each effect container was last told, wheel by wheel in list order: the
  /// systems keep playing, so a step that would tell them the same again skips it.
  struct Told {
    bool marks = false, smoke = false;
    int rate = 0;
    bool valid = false;
  };
  std::array<std::vector<Told>, 4> _told;
};

} // namespace velora
