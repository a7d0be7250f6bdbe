#pragma once
// Where the stage camera stands and what it looks at, every frame: at a fixed
// distance from the car, its direction from the car swinging with a lag towards
// the authored offset, pulled a little towards the spot behind the car's travel
// while it slides, looking at a point ahead of the car whose height follows
// smoothly. It freezes where it is when the run ends.
//
// The offsets are in the frame of the follower's parent (the car, or an object
// that moves and turns with it); the follower writes its own world pose.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace velora {

class CarController;
class GameSettings;

struct CameraCarFollowerSettings {
  engine::Handle<CarController> car;
  /// m, parent frame; overwritten every frame by the camera-position setting.
  engine::Vec3 standardPositionOffset{0.0f, 8.0f, -10.0f};
  /// m, parent frame.
  engine::Vec3 standardLookatOffset{0.0f, 0.0f, 3.0f};
  /// 1/s: how fast the look-at height follows.
  float globalVerticalPositionLerpSpeed = 1.0f;
  /// 1/s: how fast the direction from the car turns towards the wanted one.
  float angleLerpSpeed = 1.0f;
  /// 1/s: how fast the position behind the travel follows.
  float velocityBasedOffsetLerpSpeed = 1.0f;
  /// [0, 1] weight of the position behind the travel; set every frame (0.05, or 0 for the far camera).
  float foo = 0.5f;
};

class CameraCarFollower : public engine::WithSettings<engine::Component, CameraCarFollowerSettings> {
public:
  /// World positions: this frame's and last frame's.
  engine::Vec3 globalTargetPosition{0.0f};
  engine::Vec3 globalTargetLookAt{0.0f};
  engine::Vec3 lastGlobalTargetPosition{0.0f};
  engine::Vec3 lastGlobalTargetLookAt{0.0f};
  engine::Vec3 lastGlobalCarPosition{0.0f};
  /// Smoothed spot behind the car's direction of travel (world).
  engine::Vec3 velocityBasedGlobalTargetPosition{0.0f};

  /// Stops following: the camera stays where it is.
  void Release() { isReleased = true; }
  void Follow() { isReleased = false; }
  bool IsReleased() const { return isReleased; }

  /// Listens to the run's state (released after a crash, following again on a continue).
  void start() override;
  void update() override;

  /// The slide weight for a slip angle (rad): 0 straight on, 1 driving backwards,
  /// eased in and out.
  static float SlideWeight(float velocityAngleSigned);

private:
  void UpdateTargets(float deltaTime);
  /// The frame the offsets are given in: the parent, else the car itself.
  const engine::Transform& OffsetFrame() const;

  bool isReleased = false;
  engine::Handle<GameSettings> _settings;
};

} // namespace velora
