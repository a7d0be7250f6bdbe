/*
 * Runs a particle emitter on the CPU, with its run-time state gathered in state_. Each simulate
 * step first ages and moves the living particles, then advances the cycle's clock and turns rates
 * into births, and last refreshes the culling box. Births come after the movement, so newborns are
 * not moved twice; spawn gives them their share of the frame instead. Both emit and simulate seed
 * the random source before they draw from it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Rendering.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
const Vec3 kGravity(0.0f, -9.81f, 0.0f);
} // namespace

ParticleSystem::ParticleSystem() { castShadows = false; }

void ParticleSystem::seed() {
  // Seeding happens once: clearing or restarting carries on the same random sequence, and a
  // randomSeed set later has no effect.
  if (state_.seeded) return;
  std::uint64_t s = randomSeed != 0 ? randomSeed : 0x5EEDull + 0x9E3779B9ull * (slotId().index + 1);
  state_.random.setSeed(s);
  state_.seeded = true;
}

void ParticleSystem::play() {
  // Resuming leaves the clock, the emission debt and the last pose as they were.
  if (state_.paused) {
    state_.paused = false;
    return;
  }
  if (!state_.playing) {
    state_.playing = true;
    state_.time = 0.0f;
    state_.cycleDone = false;
    state_.emitDebt = 0.0f;
    state_.hasLastPose = false;
  }
}

void ParticleSystem::pause() {
  if (state_.playing || !state_.particles.empty()) state_.paused = true;
}

void ParticleSystem::stop(bool clearParticles) {
  state_.playing = false;
  state_.paused = false;
  state_.emitDebt = 0.0f;
  if (clearParticles) clear();
}

void ParticleSystem::clear() {
  state_.particles.clear();
  state_.bounds = {transform().position(), Vec3(0.0f)};
}

void ParticleSystem::emit(int count) {
  seed();
  const Transform& t = transform();
  for (int i = 0; i < count; ++i) spawn(t.position(), t.rotation(), 0.0f);
}

void ParticleSystem::spawn(const Vec3& position, const Quat& rotation, float preAge) {
  State& s = state_;
  // At the limit a birth is dropped, not postponed: simulate has already taken it off the debt. A
  // negative limit counts as 0.
  if (static_cast<int>(s.particles.size()) >= std::max(0, maxParticles)) return;
  Random& r = s.random;
  Vec3 localPos(0.0f), dir(0.0f, 0.0f, 1.0f);
  switch (shape.type) {
    case EmitShape::point:
    case EmitShape::sphere: {
      // A uniform height with a uniform angle spreads directions evenly over the sphere, without
      // crowding at the poles.
      float z = r.range(-1.0f, 1.0f);
      float a = r.range(0.0f, 2.0f * math::kPi);
      float rr = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {rr * std::cos(a), rr * std::sin(a), z};
      // The cube root fills the ball evenly by volume; a plain random radius would crowd the
      // centre.
      if (shape.type == EmitShape::sphere) localPos = dir * (shape.radius * std::cbrt(r.value()));
      break;
    }
    case EmitShape::cone: {
      float a = r.range(0.0f, 2.0f * math::kPi);
      // The square root fills the disc evenly by area.
      float d = std::sqrt(r.value());
      Vec2 disc(std::cos(a) * d, std::sin(a) * d);
      localPos = Vec3(disc * shape.radius, 0.0f);
      // Spread grows towards the rim, as on a real nozzle.
      float spread = std::tan(math::clamp(shape.angle, 0.0f, 89.0f) * math::kDeg2Rad);
      dir = math::normalize(Vec3(disc * spread, 1.0f));
      break;
    }
  }
  Particle p;
  // The floor keeps the division age / lifetime finite.
  p.lifetime = std::max(1e-3f, startLifetime.lerp(r.value()));
  p.size = startSize.lerp(r.value());
  p.rotation = startRotation.lerp(r.value());
  p.rotationSpeed = rotationSpeed.lerp(r.value());
  p.color = startColor;
  float speed = startSpeed.lerp(r.value());
  if (simulationSpace == SimulationSpace::world) {
    p.position = position + rotation * localPos;
    p.velocity = rotation * dir * speed;
  } else {
    p.position = localPos;
    p.velocity = dir * speed;
  }
  // Born part-way through the frame: move it on by the time it has already lived.
  p.age = preAge;
  p.position += p.velocity * preAge;
  if (p.age < p.lifetime) s.particles.push_back(p);
}

float ParticleSystem::advanceCycle(float dt) {
  State& s = state_;
  float active = dt;
  s.time += dt;
  if (s.time >= duration) {
    // A looping clock keeps its overshoot: with a duration of 5, a time of 5.2 becomes 0.2. A
    // duration of 0 ends the cycle instead, as fmod by 0 gives NaN.
    if (looping && duration > 0.0f) {
      s.time = std::fmod(s.time, duration);
    } else {
      // Only the part of dt before the end counts: from 4.9 with dt 0.3 and duration 5, the
      // overshoot is 0.2, which leaves 0.1.
      active = std::max(0.0f, dt - (s.time - duration));
      s.time = duration;
      s.cycleDone = true;
    }
  }
  return active;
}

void ParticleSystem::simulate(float dt) {
  State& s = state_;
  if (s.paused || dt <= 0.0f) return;
  // Nothing alive and nothing to emit (an idle wheel's smoke): only the cycle's
  // clock runs; the emitter's pose is not read, and the next emission starts from
  // wherever the emitter is by then.
  if (s.particles.empty() && !(s.playing && !s.cycleDone && emissionEnabled)) {
    if (s.playing && !s.cycleDone) advanceCycle(dt);
    if (s.cycleDone) s.playing = false;
    s.hasLastPose = false;
    return;
  }
  seed();
  const Transform& tr = transform();
  Vec3 pos = tr.position();
  Quat rot = tr.rotation();

  Vec3 accel = kGravity * gravityModifier + force;
  // Local particles store velocity in the emitter's frame, so the world acceleration is turned
  // into it.
  if (simulationSpace == SimulationSpace::local) accel = glm::inverse(rot) * accel;
  // Clamped so that strong drag stops a particle rather than reversing it: drag 4 over 0.5 s would
  // give -1.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  // The box round the particles is gathered on the way (for culling).
  Vec3 mn(1e30f), mx(-1e30f);
  float biggest = 0.0f;
  auto grow = [&](const Particle& p) {
    mn = glm::min(mn, p.position);
    mx = glm::max(mx, p.position);
    biggest = std::max(biggest, p.size);
  };
  for (std::size_t i = 0; i < s.particles.size();) {
    Particle& p = s.particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so removal is cheap but order is not kept. The index
      // stays put because the particle moved here has not been aged yet.
      p = s.particles.back();
      s.particles.pop_back();
      continue;
    }
    p.velocity = (p.velocity + accel * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
    grow(p);
    ++i;
  }
  const std::size_t survivors = s.particles.size();

  // Without an earlier pose the path starts here, so rateOverDistance adds nothing on this step.
  if (!s.hasLastPose) {
    s.lastPosition = pos;
    s.lastRotation = rot;
    s.hasLastPose = true;
  }
  if (s.playing && !s.cycleDone) {
    float active = advanceCycle(dt);
    if (emissionEnabled) {
      float moved = math::distance(pos, s.lastPosition);
      // The fraction of a particle left over waits for later frames: 10 per second over 0.25 s
      // owes 2.5, so 2 are born and 0.5 stays.
      s.emitDebt += std::max(0.0f, rateOverTime) * active + std::max(0.0f, rateOverDistance) * moved;
      int n = static_cast<int>(std::floor(s.emitDebt));
      s.emitDebt -= static_cast<float>(n);
      for (int k = 0; k < n; ++k) {
        // Spread the births over the frame and along the path moved.
        float f = (static_cast<float>(k) + 1.0f) / static_cast<float>(n);
        // With two births in 0.25 s, f is 0.5 and then 1: the first starts halfway along the path,
        // already 0.125 s old, the second at the current pose with age 0.
        spawn(math::lerpUnclamped(s.lastPosition, pos, f), math::lerp(s.lastRotation, rot, f), (1.0f - f) * dt);
      }
    }
  }
  // A finished cycle still counts as playing until its last particle has died.
  if (s.cycleDone && s.particles.empty()) s.playing = false;
  s.lastPosition = pos;
  s.lastRotation = rot;

  // Bounds in world space, for culling.
  if (s.particles.empty()) {
    s.bounds = {pos, Vec3(0.0f)};
  } else {
    for (std::size_t i = survivors; i < s.particles.size(); ++i) grow(s.particles[i]); // the newborn
    // Positions alone would cut off the sprites' edges. A largest birth size of 1 m adds 0.5 m, or
    // 1 m when a size curve may enlarge it.
    float margin = biggest * 0.5f * (sizeOverLifetime.empty() ? 1.0f : 2.0f);
    Bounds b = Bounds::fromMinMax(mn - Vec3(margin), mx + Vec3(margin));
    if (simulationSpace == SimulationSpace::local) b = b.transformed(tr.localToWorldMatrix());
    s.bounds = b;
  }
}

float ParticleSystem::currentSize(const Particle& p) const {
  float t = p.age / p.lifetime;
  return p.size * (sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.evaluate(t));
}

Color ParticleSystem::currentColor(const Particle& p) const {
  float t = p.age / p.lifetime;
  return colorOverLifetime.empty() ? p.color : p.color * colorOverLifetime.evaluate(t);
}

Bounds ParticleSystem::bounds() const {
  // An empty system is a point where its emitter is.
  return state_.particles.empty() ? Bounds{transform().position(), Vec3(0.0f)} : state_.bounds;
}

void ParticleSystem::awake() {
  state_.bounds = {transform().position(), Vec3(0.0f)};
}

void ParticleSystem::onEnable() {
  rendering().add(*this);
  state_.registered = true;
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  if (state_.registered) rendering().remove(*this);
  state_.registered = false;
  // Particles are cleared too, so enabling again starts empty.
  stop(true);
}

} // namespace engine
