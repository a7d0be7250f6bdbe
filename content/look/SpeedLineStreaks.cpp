/*
 * Rebuilds one mesh each frame from the live particles, a flat quad along z for each. awake()
 * creates the mesh and hands it to the MeshFilter; lateUpdate() refills that same mesh, so the
 * filter needs no further change.
 */
#include "content/look/SpeedLineStreaks.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace content {

using namespace engine;

void SpeedLineStreaks::awake() {
  _particles = getComponent<ParticleSystem>();
  auto* filter = getComponent<MeshFilter>();
  if (!filter) filter = &gameObject().addComponent<MeshFilter>();
  _mesh = std::make_shared<Mesh>();
  _mesh->name = "speed lines";
  filter->mesh = _mesh;
}

void SpeedLineStreaks::lateUpdate() {
  const ParticleSystem* system = _particles.get();
  if (!system || !_mesh) return;
  Mesh& m = *_mesh;
  // After the last particle dies the old vertices remain, so one more pass runs to empty the mesh.
  if (system->particles().empty() && m.vertices.empty()) return; // nothing to draw, still
  m.vertices.clear();
  m.colors.clear();
  m.indices.clear();
  const float radius = system->shape.radius;
  for (const Particle& p : system->particles()) {
    // The particles fly along +z of this object towards the camera; the streak
    // trails behind each one.
    // The particle's angle round the axis, squeezed into the arc on its side.
    const float phi = std::atan2(p.position.y, p.position.x);
    const float squeeze = arc / 90.0f;
    const bool right = std::cos(phi) >= 0.0f;
    // With arc 20, a particle at 45 degrees moves to 10 and one at 135 to 170. remainder()
    // measures the left side from 180 degrees across the wrap, so -135 counts as 45 past it and
    // lands at 190.
    const float onArc = right ? phi * squeeze
                              : math::kPi + std::remainder(phi - math::kPi, 2.0f * math::kPi) * squeeze;
    const Vec3 radial(std::cos(onArc), std::sin(onArc), 0.0f);
    // Only the particle's angle and z are used; its own distance from the axis is replaced by the
    // current emission radius, so a radius change moves living streaks too.
    const Vec3 head = radial * radius + Vec3(0.0f, -drop * radius, p.position.z);
    const Vec3 tail = head - Vec3(0.0f, 0.0f, length);
    const Vec3 side = Vec3(-radial.y, radial.x, 0.0f) * (width * 0.5f);
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    // Rises from 0 at birth to full at half life and back to 0, so streaks do not pop in or out.
    const float fade = std::sin(math::kPi * math::clamp01(t));
    const Color c(color.x * fade, color.y * fade, color.z * fade, color.w * fade);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Vec3& v : {tail - side, tail + side, head + side, head - side}) {
      m.vertices.push_back(v);
      m.colors.push_back(c);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
  }
  m.recalculateBounds();
  m.markChanged();
}

} // namespace content
