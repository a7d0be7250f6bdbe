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
engine::GameObject& makeCarTemplate(engine::World& world, velora::CarConfiguration& configuration);

/// An active copy of the template whose suspension rests on the ground point,
/// turned yawDegrees about the world up (0 heads along +z).
engine::GameObject& spawnCar(engine::World& world, const engine::GameObject& carTemplate,
                             const engine::Vec3& groundPoint, float yawDegrees = 0.0f);

} // namespace content
