#pragma once
// The shared look of the outdoor scenes: sky, fog, ambient light, the sun, and
// lit renderers for meshes coloured by their vertices.
namespace engine {
class World;
class GameObject;
class MeshRenderer;
} // namespace engine

namespace content {

/// The daylight look: sky, fog, ambient light and the sun.
void addDaylight(engine::World& world);

/// Draws the object's MeshFilter mesh with the lit vertex-colour material.
engine::MeshRenderer& addLitRenderer(engine::GameObject& object, bool castShadows = true);

} // namespace content
