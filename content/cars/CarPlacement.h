#pragma once
// Putting a car back where it can drive, at rest: the R key's placement, and the
// catch of a car that fell below the scene.
#include "engine/core/Math.h"

namespace velora {
class CarController;
class CarTracker;
} // namespace velora

namespace content {

/// Puts the car at rest on the safe start of the road piece it is over, or when
/// `orFarthest`, of the farthest piece it reached when it is over none. False,
/// leaving the car as it is, when there is no such piece.
bool putCarBackOnRoad(velora::CarController& car, const velora::CarTracker* tracker, bool orFarthest = false);

/// Puts the car at rest with its suspension over `groundPoint`, facing along `rotation`.
void placeCarAtRest(velora::CarController& car, const engine::Vec3& groundPoint, const engine::Quat& rotation);

/// Takes all motion from the car, turning included.
void stopCar(velora::CarController& car);

} // namespace content
