#pragma once
// Particle systems: CPU-simulated billboards (smoke, dust, sparks), drawn as soft
// round sprites facing the camera, one batched draw per system. Simulation runs
// in the render phase of every frame, with or without a window, so headless runs
// keep the same particle counts.
#include "engine/core/Curve.h"
#include "engine/core/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

/// A value that is either constant (min == max) or drawn uniformly between two.
struct ValueRange {
  float min = 0.0f;
  float max = 0.0f;
  ValueRange() = default;
  ValueRange(float v) : min(v), max(v) {}
  ValueRange(float a, float b) : min(a), max(b) {}
  float lerp(float t) const { return min + (max - min) * t; }
};

enum class SimulationSpace { local, world };

enum class EmitShape {
  point,  // from the origin in every direction
  sphere, // from inside a ball of `radius`, outwards
  cone,   // from a disc of `radius` facing +z, spreading by up to `angle`
};

struct ParticleShape {
  EmitShape type = EmitShape::cone;
  float radius = 0.5f; /// m
  float angle = 25.0f; /// degrees from +z, cones
};

struct Particle {
  Vec3 position{0.0f}; // in the simulation space
  Vec3 velocity{0.0f}; // m/s
  float age = 0.0f;      /// s
  float lifetime = 1.0f; /// s
  float size = 1.0f;     /// m, at birth
  float rotation = 0.0f; /// degrees
  float rotationSpeed = 0.0f; /// degrees per second
  Color color = color::white;
};

struct ParticleSystemSettings {
  // Main.
  float duration = 5.0f; /// s, one cycle
  bool looping = true;
  bool playOnAwake = true;
  ValueRange startLifetime{5.0f}; /// s
  ValueRange startSpeed{5.0f};    /// m/s along the shape's direction
  ValueRange startSize{1.0f};     /// m
  ValueRange startRotation{0.0f}; /// degrees
  ValueRange rotationSpeed{0.0f}; /// degrees per second
  Color startColor = color::white;
  float gravityModifier = 0.0f; /// times the world's gravity
  Vec3 force{0.0f};             /// m/s^2 in world space (smoke rising)
  float drag = 0.0f;            /// 1/s: the share of speed lost per second
  SimulationSpace simulationSpace = SimulationSpace::world;
  int maxParticles = 1000;
  /// 0: a seed from the object's identity.
  std::uint32_t randomSeed = 0;

  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10.0f;    /// particles per second
  float rateOverDistance = 0.0f; /// particles per metre the emitter moves

  ParticleShape shape;

  // Over a particle's life (t = age / lifetime).
  Curve sizeOverLifetime;     /// multiplies the size; empty: 1
  Gradient colorOverLifetime; /// multiplies the colour; empty: white

  /// [0, 1] how far in from the rim the billboard fades; 0 is a hard disc.
  float softness = 1.0f;
};

class ParticleSystem : public WithSettings<Renderer, ParticleSystemSettings> {
public:
  ParticleSystem();

  // Control.
  /// Starts or resumes; a stopped system starts a new cycle.
  void play();
  /// Freezes the simulation; play() resumes it.
  void pause();
  /// Stops emitting; the particles alive live on unless cleared.
  void stop(bool clearParticles = false);
  void clear();
  /// Emits now, playing or not.
  void emit(int count);
  /// Advances the simulation by dt seconds (the renderer calls it every frame).
  void simulate(float dt);

  bool isPlaying() const { return state_.playing && !state_.paused; }
  bool isPaused() const { return state_.paused; }
  bool isEmitting() const { return isPlaying() && !state_.cycleDone; }
  /// Not playing and nothing alive.
  bool isStopped() const { return !state_.playing && !state_.paused && state_.particles.empty(); }
  int particleCount() const { return static_cast<int>(state_.particles.size()); }
  /// s into the current cycle.
  float time() const { return state_.time; }
  const std::vector<Particle>& particles() const { return state_.particles; }
  /// A particle's size and colour now, after the over-life modules.
  float currentSize(const Particle& p) const;
  Color currentColor(const Particle& p) const;

  Bounds bounds() const override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

private:
  struct State {
    std::vector<Particle> particles;
    Random random;
    bool seeded = false;
    bool playing = false;
    bool paused = false;
    bool cycleDone = false;
    bool registered = false;
    bool hasLastPose = false;
    float time = 0.0f;
    float emitDebt = 0.0f;
    Vec3 lastPosition{0.0f};
    Quat lastRotation{1, 0, 0, 0};
    Bounds bounds;
  };
  void spawn(const Vec3& position, const Quat& rotation, float preAge);
  /// Runs the cycle's clock; the time of dt that fell inside the cycle.
  float advanceCycle(float dt);
  void seed();
  State state_;
};

} // namespace engine
