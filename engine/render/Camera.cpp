/*
 * Maps points between world, viewport and screen space, and enters the camera in the world's
 * Rendering module while it is enabled. Screen functions only scale by the pixel size and leave
 * the rest to their viewport counterparts. Matrices are rebuilt from the transform and settings on
 * each call, so changes to either need no notice.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Rendering.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// At least 1, so that a screen without size cannot make aspect() divide by zero.
int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : std::max(1, world().input().screenWidth); }

int Camera::pixelHeight() const {
  return targetTexture ? targetTexture->height() : std::max(1, world().input().screenHeight);
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Scale is left at one, so a scaled object does not stretch the view.
  return glm::inverse(math::trs(t.position(), t.rotation(), Vec3(1.0f)));
}

Mat4 Camera::projectionMatrix() const {
  float n = std::max(nearClipPlane, 1e-4f);
  // Far stays beyond near, as equal planes would divide by zero in the depth terms.
  float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = std::max(orthographicSize, 1e-4f);
    float w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  float fov = math::clamp(fieldOfView, 0.01f, 179.0f);
  return glm::perspectiveLH_NO(fov * math::kDeg2Rad, aspect(), n, f);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
  Vec4 clip = projectionMatrix() * view;
  float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  // z is the view depth, not the clip depth, so viewportToWorldPoint can take the result back. It
  // is negative behind the camera.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  Vec3 v = worldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
  Vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  Vec3 local;
  if (orthographic) {
    float h = orthographicSize;
    local = {ndc.x * h * aspect(), ndc.y * h, viewport.z};
  } else {
    // Half the visible height at depth 1: 60 degrees gives about 0.577, so 5.77 at depth 10.
    float t = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    local = {ndc.x * t * aspect() * viewport.z, ndc.y * t * viewport.z, viewport.z};
  }
  const Transform& tr = transform();
  return tr.position() + tr.rotation() * local;
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  return viewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

Ray Camera::viewportPointToRay(const Vec2& viewport) const {
  Vec3 nearPoint = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays are parallel; perspective rays fan out from the camera's position.
  Vec3 dir = orthographic ? transform().forward()
                          : math::normalize(nearPoint - transform().position());
  return {nearPoint, dir};
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
  return viewportPointToRay({screen.x / pixelWidth(), screen.y / pixelHeight()});
}

void Camera::render() {
  if (!gameObject().activeInHierarchy()) return;
  world().module<Rendering>().renderCamera(*this);
}

void Camera::onEnable() {
  world().module<Rendering>().add(*this);
  registered_ = true;
}

void Camera::onDisable() {
  if (registered_) world().module<Rendering>().remove(*this);
  registered_ = false;
}

} // namespace engine
