/*
 * Builds the camera's world pose each frame from the car's motion and the previous frame's pose.
 * UpdateTargets blends two candidate positions, one at a fixed distance from the car and one
 * behind its travel; update then stores the results as the "last" values the next frame starts
 * from. A released camera skips the targets and reuses the stored ones.
 */
#include "camera/CameraCarFollower.h"

#include "car/CarController.h"
#include "game/GameStateController.h"
#include "inventory/GameSettings.h"

#include "engine/core/World.h"

#include <cmath>

namespace velora {

namespace math = engine::math;
using engine::Vec3;

void CameraCarFollower::start() {
  _settings = GameSettings::Instance(world());
  if (engine::GameObject* o = world().findWithTag("GameController"))
    if (auto* state = o->getComponent<GameStateController>())
      state->onGameStateChanged.subscribe(*this, [this](GameState, GameState next) {
        // Any state other than postGame makes the camera follow again, also undoing an earlier
        // Release().
        isReleased = next == GameState::postGame;
      });
}

const engine::Transform& CameraCarFollower::OffsetFrame() const {
  if (const engine::Transform* parent = transform().parent()) return *parent;
  return car->transform();
}

// Two parabolas meeting at a right angle: 45 degrees gives 0.125, 90 gives 0.5 and 135 gives
// 0.875. The sign is dropped, so left and right slides weigh the same.
float CameraCarFollower::SlideWeight(float velocityAngleSigned) {
  const float s = std::abs(velocityAngleSigned) / math::kPi;
  return s < 0.5f ? 2.0f * s * s : s * (4.0f - 2.0f * s) - 1.0f;
}

void CameraCarFollower::UpdateTargets(float dt) {
  const engine::Transform& frame = OffsetFrame();
  const Vec3 carPosition = car->GetPositionByCenter();

  // Only the look-at height is smoothed.
  const Vec3 lookAt = frame.transformPoint(standardLookatOffset);
  globalTargetLookAt = Vec3(lookAt.x,
                            math::lerp(lastGlobalTargetLookAt.y, lookAt.y, dt * globalVerticalPositionLerpSpeed),
                            lookAt.z);

  // The camera keeps its distance and swings round the car with a lag. On the
  // first frame there is no previous direction, so it starts on the wanted one.
  const Vec3 wanted = math::normalize(frame.transformPoint(standardPositionOffset) - carPosition);
  const Vec3 previous = math::normalize(lastGlobalTargetPosition - lastGlobalCarPosition);
  const Vec3 direction = math::normalize(math::lerp(previous, wanted, angleLerpSpeed * dt));
  const Vec3 fixedPosition = carPosition + direction * math::magnitude(standardPositionOffset);

  // Behind the direction of travel, followed every frame whatever its weight.
  const Vec3 v = car->GetVelocity();
  const Vec3 behind = math::normalize(Vec3(-v.x, 0.0f, -v.z));
  // The offset's z is negative behind the car, hence the minus: with (0, 8, -10) the spot lies 10
  // m back along the travel and 8 m above the look-at point.
  const Vec3 desired = globalTargetLookAt + Vec3(behind.x * -standardPositionOffset.z, standardPositionOffset.y,
                                                 behind.z * -standardPositionOffset.z);
  velocityBasedGlobalTargetPosition =
      math::lerp(velocityBasedGlobalTargetPosition, desired, velocityBasedOffsetLerpSpeed * dt);

  const GameSettings* settings = _settings.get();
  const float slide = settings && settings->cameraMovementModeIndex == 1 ? 0.0f
                                                                         : SlideWeight(car->GetVelocityAngleSigned());
  // Caps the pull: at a slide weight of 0.5 the camera goes 0.05 * 0.5 = 2.5% of the way to the
  // travel spot.
  foo = settings && settings->cameraModeIndex == 1 ? 0.0f : 0.05f;
  globalTargetPosition = fixedPosition + (velocityBasedGlobalTargetPosition - fixedPosition) * math::clamp01(slide) *
                                             math::clamp01(foo);
}

void CameraCarFollower::update() {
  if (!car) return;
  if (isReleased) globalTargetPosition = lastGlobalTargetPosition;
  else UpdateTargets(time().deltaTime());
  // Saved only after UpdateTargets has read the old values; saving earlier would remove the lag.
  lastGlobalTargetPosition = globalTargetPosition;
  lastGlobalTargetLookAt = globalTargetLookAt;
  lastGlobalCarPosition = car->GetPositionByCenter();
  transform().setPositionAndRotation(globalTargetPosition,
                                     math::lookRotation(globalTargetLookAt - globalTargetPosition, math::kUp));
}

} // namespace velora
