#pragma once
// Widens the stage camera's field of view with the car's speed while the camera
// follows, and lets it relax back to the narrowest view after the run ends.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
class RigidBody;
} // namespace engine

namespace velora {

class CameraCarFollower;

struct CameraFovControllerSettings {
  /// degrees, vertical: the view at rest.
  float minFov = 60.0f;
  /// degrees per m/s.
  float fovIncreaseMagnitude = 0.5f;
  /// 1/s: how fast the view moves towards its target.
  float fovIncreaseSpeed = 0.5f;
  /// degrees: the widest view, however fast the car goes (a falling car reaches
  /// thousands of m/s).
  float maxFov = 90.0f;
  engine::Handle<engine::Camera> camera;
  engine::Handle<CameraCarFollower> cameraCarFollowerNew;
  /// The car's body, found before the first frame on the object tagged "Car".
  engine::Handle<engine::RigidBody> target;
};

class CameraFovController : public engine::WithSettings<engine::Component, CameraFovControllerSettings> {
public:
  /// degrees: where the view is heading for a speed (m/s).
  float TargetFov(float speed, bool released) const;

  void start() override;
  void update() override;
};

} // namespace velora
