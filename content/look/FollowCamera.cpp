/*
 * Trails a target by smoothing a level heading from its movement between frames and easing towards
 * a point behind it along that heading. start() seeds the heading and snaps into place; afterwards
 * lateUpdate() refreshes the heading before place() uses it.
 */
#include "content/look/FollowCamera.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace content {

using namespace engine;

void FollowCamera::start() {
  if (!target) return;
  lastTarget_ = target->transform().position();
  Vec3 f = target->transform().forward();
  f.y = 0.0f;
  // A target pointing straight up or down has no level direction, so the default +z stays.
  if (math::sqrMagnitude(f) > 1e-6f) heading_ = math::normalize(f);
  place(1.0f);
}

void FollowCamera::lateUpdate() {
  if (!target) return;
  const float dt = time().deltaTime();
  const Vec3 p = target->transform().position();
  Vec3 travel = p - lastTarget_;
  travel.y = 0.0f;
  lastTarget_ = p;
  // Slow or standing: keep the last heading instead of spinning round.
  if (dt > 0.0f && math::magnitude(travel) > 2.0f * dt)
    heading_ = math::normalize(math::lerp(heading_, math::normalize(travel), turn * dt));
  // At the default 4 per second a 0.02 s frame closes 8% of the gap; the clamp keeps a long frame
  // from overshooting.
  place(math::clamp01(follow * dt));
}

void FollowCamera::place(float t) {
  const Vec3 p = target->transform().position();
  const Vec3 want = p - heading_ * distance + Vec3(0.0f, height, 0.0f);
  const Vec3 at = math::lerp(transform().position(), want, t);
  const Vec3 look = p + heading_ * lookAhead + Vec3(0.0f, 0.8f, 0.0f);
  transform().setPositionAndRotation(at, math::lookRotation(look - at));
}

GameObject& addFollowCamera(World& world, GameObject& target) {
  GameObject& o = world.createObject("Main Camera");
  o.setTag("MainCamera");
  Camera& camera = o.addComponent<Camera>();
  camera.fieldOfView = 60.0f;
  camera.farClipPlane = 400.0f;
  o.addComponent<FollowCamera>().target = target;
  return o;
}

} // namespace content
