#pragma once
// The car as a scene-object tree: the rigid body with its body collider and bump
// stops, the controller and its parts, and the visible body and wheels.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace velora {
class CarConfiguration;
}

namespace content {

/// An inactive "Car" tree (tag "Car") driven by the record; copy it with
/// World::instantiate and activate the copy.
/// `playersCar`: the car installs the player's selected car at creation (the car
/// of a stage or the drive scene); otherwise it keeps `configuration`.
engine::GameObject& makeCarTemplate(engine::World& world, velora::CarConfiguration& configuration,
                                    bool playersCar = false);

/// An active copy of the template whose suspension rests on the ground point,
/// turned yawDegrees about the world up (0 heads along +z).
engine::GameObject& spawnCar(engine::World& world, const engine::GameObject& carTemplate,
                             const engine::Vec3& groundPoint, float yawDegrees = 0.0f);

} // namespace content
