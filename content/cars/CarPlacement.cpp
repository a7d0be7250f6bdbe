/*
 * Sets a car down at a new pose and takes away the motion it arrived with. putCarBackOnRoad
 * chooses the road piece and hands its start pose to placeCarAtRest, which ends in stopCar.
 */
#include "content/cars/CarPlacement.h"

#include "car/CarController.h"
#include "road/CarTracker.h"
#include "road/VeloraRoadSection.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"

namespace content {

using namespace engine;

void stopCar(velora::CarController& car) {
  car.SetVelocity(Vec3(0.0f));
  if (auto* body = car.getComponent<RigidBody>()) body->setAngularVelocity(Vec3(0.0f));
}

void placeCarAtRest(velora::CarController& car, const Vec3& groundPoint, const Quat& rotation) {
  car.transform().setRotation(rotation);
  car.SetPositionOver(groundPoint);
  stopCar(car);
}

bool putCarBackOnRoad(velora::CarController& car, const velora::CarTracker* tracker, bool orFarthest) {
  if (!tracker) return false;
  velora::TrackableRoadSection* over = tracker->CurrentSection();
  // Asked only when the car is over no piece: a current piece without a start pose still gives
  // false.
  if (!over && orFarthest) over = tracker->MaxSection();
  auto* section = dynamic_cast<velora::VeloraRoadSection*>(over);
  if (!section || !section->safeStartPosition) return false;
  const Transform& safe = section->safeStartPosition->transform();
  placeCarAtRest(car, safe.position(), math::lookRotation(safe.forward()));
  return true;
}

} // namespace content
