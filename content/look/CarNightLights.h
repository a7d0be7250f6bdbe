#pragma once
// After dark a car lights the road: a spread of headlight on the tarmac ahead and
// a red glow of the tail lamps behind, drawn as light added to whatever lies there
// (no lighting cost on the road itself). They move and turn with the car.
namespace engine {
class World;
class GameObject;
} // namespace engine

namespace content {

/// Adds "Headlights" under the car; `groundY` is the road's height in the car's
/// frame at rest (m).
engine::GameObject& addCarNightLights(engine::World& world, engine::GameObject& car, float groundY);

} // namespace content
