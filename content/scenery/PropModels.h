#pragma once
// Low-poly prop models built in code, flat-shaded, coloured by their vertices. Each
// stands on its origin with +y up; props that face the road have it along +x.
// Glowing parts (lamp heads, lit windows, neon) come as a second mesh for an unlit
// material.
#include "engine/core/Mesh.h"
#include "engine/render/Color.h"

namespace engine {
class MeshBuilder;
}

namespace content::props {

/// A model: the lit body and, when it glows, the unlit part.
struct PropMesh {
  engine::MeshPtr body;
  engine::MeshPtr glow; ///< null when nothing glows
  engine::Vec3 glowOffset{0.0f}; ///< m: where the glowing part sits
  engine::Vec3 glowSpin{0.0f};   ///< degrees per second it turns by, if at all
};

using engine::Color;

PropMesh pine(const Color& leaf, const Color& trunk, float height);
PropMesh roundTree(const Color& leaf, const Color& trunk);
PropMesh bush(const Color& leaf);
PropMesh rock(const Color& stone, float size);
PropMesh mesa(const Color& rockColor, const Color& band);
PropMesh cactus(const Color& green);
PropMesh palm(const Color& trunk, const Color& leaf);
/// A post with an arm reaching out over the road (+x) and a glowing head.
PropMesh lampPost(const Color& pole, const Color& light);
PropMesh trafficCone(const Color& body, const Color& base);
PropMesh markerPost(const Color& post, const Color& band);
PropMesh crate(const Color& wood, const Color& frame);
PropMesh container(const Color& paint);
/// A block with rows of windows on its four sides; `litWindows` makes them glow.
PropMesh building(const Color& wall, const Color& roof, const Color& windows, bool litWindows, float width,
                  float depth, float height);
PropMesh tyreStack(const Color& rubber, const Color& band);
PropMesh hayBale(const Color& straw);
/// A board on two legs facing the road, in two colours.
PropMesh billboard(const Color& board, const Color& stripe, const Color& legs);
/// An octahedron on a thin pillar; the gem glows.
PropMesh neonGem(const Color& pillar, const Color& gem);
PropMesh pyramid(const Color& body, const Color& edge);

/// A floodlight mast: a lattice pole with a bank of lamps facing the road (+x).
PropMesh floodlightMast(const Color& frame, const Color& light);
/// A flag on a pole, the cloth streaming along +z.
PropMesh flag(const Color& pole, const Color& cloth);
/// A windsock on a mast, striped in two colours.
PropMesh windsock(const Color& pole, const Color& sock, const Color& band);

/// A lamp's pool of light on the road, for an additive material: brightest at
/// (centerX, 0, 0), fading to nothing at `radius`, and kept to x >= `from` (the
/// road's side of the wall beside the lamp). Lies flat; draw it without culling.
engine::MeshPtr lightPool(const Color& light, float centerX, float from, float radius);

/// Shapes MeshBuilder lacks, for the models above.
void cylinderY(engine::MeshBuilder& b, const engine::Vec3& base, float radius, float height, int sides,
               const Color& side, const Color& cap);
void octahedron(engine::MeshBuilder& b, const engine::Vec3& center, float radius, float height, const Color& color);

} // namespace content::props
