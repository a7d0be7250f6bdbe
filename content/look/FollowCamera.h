#pragma once
// A camera that trails its target from behind and above, looking along the way
// the target travels rather than where its nose points, so drifts read well.
// A stand-in for the scenes that have no game camera.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content {

struct FollowCameraSettings {
  engine::Handle<engine::GameObject> target;
  float distance = 9.0f;  /// m behind
  float height = 4.0f;    /// m above
  float lookAhead = 4.0f; /// m ahead of the target along its travel
  float follow = 4.0f;    /// per second: how quickly the camera closes in
  float turn = 2.5f;      /// per second: how quickly the travel direction is taken up
};

class FollowCamera : public engine::WithSettings<engine::Component, FollowCameraSettings> {
public:
  void start() override;
  void lateUpdate() override;

private:
  void place(float followBlend);
  engine::Vec3 heading_{0, 0, 1};
  engine::Vec3 lastTarget_{0.0f};
};

/// A camera object with a FollowCamera on the target; tagged "MainCamera".
engine::GameObject& addFollowCamera(engine::World& world, engine::GameObject& target);

} // namespace content
