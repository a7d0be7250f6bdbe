/*
 * Builds the scenery models from code. A typical prop function fills a MeshBuilder with coloured
 * boxes, cones and cylinders and returns a PropMesh; one with a shining part builds the body first
 * and then m.glow from the same builder. The origin is at ground level with +y up, and a box is
 * given by its centre and full size, so a part's extent is its centre plus and minus half of that.
 * lightPool() stands apart: it writes vertices, colours and indices by hand and returns a bare
 * mesh.
 */
#include "content/scenery/PropModels.h"

#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace content::props {

using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

namespace {

/// Props beside the road stand on the ground field, which lies a little lower
/// than their anchors on crests and dips: every model reaches this far down.
constexpr float kFoot = -0.6f;

Color shade(const Color& c, float k) { return {c.x * k, c.y * k, c.z * k, c.w}; }

/// A triangle turned to show towards `outward`.
void triangle(MeshBuilder& b, const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& outward, const Color& c) {
  // Finds which side the order p, q, r shows. With p at the origin, q on +x and r on +z the cross
  // product points up, so an upward outward keeps the order and a downward one swaps q and r.
  if (math::dot(math::cross(r - p, q - p), outward) >= 0.0f) b.triangle(p, q, r, c);
  else b.triangle(p, r, q, c);
}

// The corners go round the outline, in either direction, as each half is turned to outward by
// itself. The split runs from p to r, so the four points should lie in one plane.
void quad(MeshBuilder& b, const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& s, const Vec3& outward,
          const Color& c) {
  triangle(b, p, q, r, outward, c);
  triangle(b, p, r, s, outward, c);
}

Quat yaw(float degrees) { return math::euler(0.0f, degrees, 0.0f); }

PropMesh lit(MeshBuilder& b, const char* name) { return {b.build(name), nullptr}; }

} // namespace

// Stands on base and has no bottom face. Each side facet is turned by d0 + d1, the direction
// midway between its two edges, and the last facet closes the ring at the full turn.
void cylinderY(MeshBuilder& b, const Vec3& base, float radius, float height, int sides, const Color& side,
               const Color& cap) {
  const Vec3 top = base + Vec3(0.0f, height, 0.0f);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2.0f * math::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
    quad(b, base + d0 * radius, base + d1 * radius, top + d1 * radius, top + d0 * radius, d0 + d1, side);
    triangle(b, top, top + d0 * radius, top + d1 * radius, math::kUp, cap);
  }
}

void octahedron(MeshBuilder& b, const Vec3& center, float radius, float height, const Color& color) {
  const Vec3 up = center + Vec3(0.0f, height * 0.5f, 0.0f), down = center - Vec3(0.0f, height * 0.5f, 0.0f);
  const Vec3 ring[4] = {center + Vec3(radius, 0, 0), center + Vec3(0, 0, radius), center + Vec3(-radius, 0, 0),
                        center + Vec3(0, 0, -radius)};
  for (int i = 0; i < 4; ++i) {
    const Vec3& a = ring[i];
    const Vec3& c = ring[(i + 1) % 4];
    const Vec3 mid = (a + c) * 0.5f - center;
    triangle(b, up, a, c, mid + Vec3(0, 0.5f, 0), color);
    triangle(b, down, a, c, mid - Vec3(0, 0.5f, 0), shade(color, 0.8f));
  }
}

// The proportions are those of a 5 m tree, scaled by k. At k = 1 the cones span 0.9 to 3.5, 2.2 to
// 4.3 and 3.4 to 5.0 m, each starting inside the one below. The trunk's foot stays at kFoot
// whatever the height.
PropMesh pine(const Color& leaf, const Color& trunk, float height) {
  MeshBuilder b;
  const float k = height / 5.0f;
  b.box({0, (kFoot + 1.2f * k) * 0.5f, 0}, {0.35f * k, 1.2f * k - kFoot, 0.35f * k}, trunk);
  b.cone({0, 0.9f * k, 0}, 1.5f * k, 2.6f * k, 7, leaf);
  b.cone({0, 2.2f * k, 0}, 1.1f * k, 2.1f * k, 7, shade(leaf, 1.08f));
  b.cone({0, 3.4f * k, 0}, 0.7f * k, 1.6f * k, 7, shade(leaf, 1.16f));
  return lit(b, "pine");
}

PropMesh roundTree(const Color& leaf, const Color& trunk) {
  MeshBuilder b;
  b.box({0, (kFoot + 1.8f) * 0.5f, 0}, {0.4f, 1.8f - kFoot, 0.4f}, trunk);
  b.box({0, 2.6f, 0}, {2.6f, 2.2f, 2.6f}, leaf, shade(leaf, 1.1f), math::euler(12.0f, 40.0f, 8.0f));
  b.box({0.5f, 3.5f, -0.3f}, {1.7f, 1.5f, 1.7f}, shade(leaf, 1.06f), shade(leaf, 1.15f), math::euler(-10.0f, 15.0f, 20.0f));
  return lit(b, "round tree");
}

PropMesh bush(const Color& leaf) {
  MeshBuilder b;
  b.box({0, 0.2f, 0}, {1.6f, 1.6f, 1.4f}, leaf, shade(leaf, 1.1f), math::euler(8.0f, 25.0f, 10.0f));
  b.box({0.7f, 0.05f, 0.4f}, {1.0f, 1.1f, 1.0f}, shade(leaf, 0.92f), shade(leaf, 1.05f), math::euler(-12.0f, 60.0f, 0.0f));
  return lit(b, "bush");
}

PropMesh rock(const Color& stone, float size) {
  MeshBuilder b;
  b.box({0, 0.25f * size, 0}, Vec3(1.8f, 1.5f, 1.4f) * size, stone, shade(stone, 1.1f), math::euler(10.0f, 30.0f, 14.0f));
  b.box({0.6f * size, 0.0f, 0.5f * size}, Vec3(1.1f, 1.0f, 1.0f) * size, shade(stone, 0.9f), stone,
        math::euler(-18.0f, 70.0f, 8.0f));
  return lit(b, "rock");
}

PropMesh mesa(const Color& rockColor, const Color& band) {
  MeshBuilder b;
  b.box({0, 2.5f, 0}, {14.0f, 6.0f + 0.0f - kFoot, 11.0f}, rockColor, shade(rockColor, 1.1f), yaw(8.0f));
  b.box({0.5f, 6.5f, -0.5f}, {10.5f, 2.2f, 8.0f}, band, shade(band, 1.1f), yaw(14.0f));
  b.box({1.0f, 8.6f, -1.0f}, {7.0f, 2.2f, 5.5f}, rockColor, shade(rockColor, 1.12f), yaw(4.0f));
  return lit(b, "mesa");
}

PropMesh cactus(const Color& green) {
  MeshBuilder b;
  const Color top = shade(green, 1.12f);
  b.box({0, (kFoot + 3.2f) * 0.5f, 0}, {0.5f, 3.2f - kFoot, 0.5f}, green, top);
  b.box({0.55f, 1.4f, 0}, {0.7f, 0.35f, 0.35f}, green, top);
  b.box({0.8f, 2.0f, 0}, {0.35f, 1.2f, 0.35f}, green, top);
  b.box({-0.5f, 1.9f, 0}, {0.6f, 0.32f, 0.32f}, green, top);
  b.box({-0.7f, 2.4f, 0}, {0.32f, 1.0f, 0.32f}, green, top);
  return lit(b, "cactus");
}

PropMesh palm(const Color& trunk, const Color& leaf) {
  MeshBuilder b;
  // A leaning trunk of short segments, a crown of drooping leaves.
  Vec3 p(0.0f, kFoot, 0.0f);
  const int segments = 6;
  for (int i = 0; i < segments; ++i) {
    const Vec3 next = p + Vec3(0.12f + 0.05f * i, 1.05f, 0.0f);
    // Each segment is 1.1 m long for a rise of 1.05 m, which closes the joints as the lean grows.
    // After six of them p is at about (1.47, 5.7, 0), where the crown is hung.
    b.box((p + next) * 0.5f, {0.32f - 0.02f * i, 1.1f, 0.32f - 0.02f * i}, i % 2 ? trunk : shade(trunk, 0.85f),
          math::euler(0.0f, 0.0f, -8.0f - 2.0f * i));
    p = next;
  }
  for (int i = 0; i < 6; ++i) {
    const float a = 60.0f * i + 15.0f;
    b.box(p + math::euler(0.0f, a, 0.0f) * Vec3(0.0f, -0.25f, 1.1f), {0.7f, 0.08f, 2.4f},
          i % 2 ? leaf : shade(leaf, 1.12f), math::euler(22.0f, a, 0.0f));
  }
  return lit(b, "palm");
}

PropMesh lampPost(const Color& pole, const Color& light) {
  MeshBuilder b;
  cylinderY(b, {0, kFoot, 0}, 0.11f, 6.6f - kFoot, 6, pole, pole);
  b.box({0, 0.2f, 0}, {0.4f, 0.8f, 0.4f}, shade(pole, 0.8f));
  b.box({0.85f, 6.55f, 0}, {1.8f, 0.12f, 0.12f}, pole);
  b.box({1.75f, 6.45f, 0}, {0.6f, 0.18f, 0.3f}, shade(pole, 0.7f));
  PropMesh m = lit(b, "lamp post");
  // The head's underside is at 6.36 m and this box spans 6.315 to 6.365 m, so the light shows just
  // below it. It has to be added after the body is built, or it would become part of the body.
  b.box({1.75f, 6.34f, 0}, {0.5f, 0.05f, 0.22f}, light);
  m.glow = b.build("lamp light");
  return m;
}

PropMesh trafficCone(const Color& body, const Color& base) {
  MeshBuilder b;
  b.box({0, 0.03f, 0}, {0.46f, 0.06f, 0.46f}, base);
  b.cone({0, 0.06f, 0}, 0.2f, 0.66f, 8, body);
  return lit(b, "cone");
}

PropMesh markerPost(const Color& post, const Color& band) {
  MeshBuilder b;
  b.box({0, 0.45f, 0}, {0.12f, 0.9f, 0.12f}, post);
  // 1 cm wider than the post, so the band's faces stand 5 mm in front of the post's instead of
  // flickering in the same plane.
  b.box({0, 0.75f, 0}, {0.13f, 0.12f, 0.13f}, band);
  b.box({0, 0.93f, 0}, {0.13f, 0.06f, 0.13f}, shade(post, 0.2f));
  return lit(b, "marker post");
}

PropMesh crate(const Color& wood, const Color& frame) {
  MeshBuilder b;
  const float s = 1.1f;
  b.box({0, s * 0.5f, 0}, Vec3(s), wood, shade(wood, 1.1f));
  for (float y : {0.06f, s - 0.06f})
    for (float side : {-1.0f, 1.0f}) {
      b.box({side * s * 0.5f, y, 0}, {0.04f, 0.12f, s + 0.02f}, frame);
      b.box({0, y, side * s * 0.5f}, {s + 0.02f, 0.12f, 0.04f}, frame);
    }
  return lit(b, "crate");
}

PropMesh container(const Color& paint) {
  MeshBuilder b;
  const Vec3 size(2.5f, 2.6f, 6.1f);
  b.box({0, size.y * 0.5f, 0}, size, paint, shade(paint, 1.08f));
  // Ribs along the long sides.
  for (int i = 0; i < 9; ++i) {
    // Nine ribs leave eight gaps: they run from -2.7 to 2.7 m in steps of 0.675 m.
    const float z = -size.z * 0.5f + 0.35f + i * (size.z - 0.7f) / 8.0f;
    for (float side : {-1.0f, 1.0f}) b.box({side * (size.x * 0.5f + 0.03f), size.y * 0.5f, z}, {0.06f, 2.4f, 0.12f}, shade(paint, 0.85f));
  }
  b.box({0, size.y * 0.5f, size.z * 0.5f + 0.02f}, {2.3f, 2.4f, 0.04f}, shade(paint, 0.75f));
  return lit(b, "container");
}

PropMesh building(const Color& wall, const Color& roof, const Color& windows, bool litWindows, float width, float depth,
                  float height) {
  MeshBuilder b;
  b.box({0, (height + kFoot) * 0.5f, 0}, {width, height - kFoot, depth}, wall, roof);
  b.box({0, height + 0.4f, 0}, {width * 0.35f, 0.8f, depth * 0.3f}, shade(wall, 0.8f), roof);
  PropMesh m;
  // Lit windows need a mesh of their own, so the walls are built before any window is added. Unlit
  // ones join the walls in a single mesh at the end.
  if (litWindows) m.body = b.build("building");
  // Windows a hair in front of each face: rows of panes, a few of them dark.
  const float pane = 1.1f, gap = 0.9f, floorHeight = 3.0f;
  auto face = [&](float half, float across, const Vec3& normal, const Vec3& right) {
    // A pane and its gap take 2 m. A 10 m face gets four columns from -3.55 to +3.55 m, centred on
    // the face; one narrower than 2.9 m gets none.
    const int columns = static_cast<int>((across - gap) / (pane + gap));
    const float start = -(static_cast<float>(columns) * (pane + gap) - gap) * 0.5f;
    int row = 0;
    // A row is laid only if it ends below the roof edge. A 9 m building gets rows at 2 and 5 m,
    // since one at 8 m would need a height above 9.6 m.
    for (float y = 2.0f; y + 1.6f < height; y += floorHeight, ++row)
      for (int c = 0; c < columns; ++c) {
        // Skips one column in five, moving one to the right with each row: 0 and 5, then 1 and 6,
        // then 2 and 7. The pattern is fixed, so equal buildings look alike.
        if ((c * 7 + row * 3) % 5 == 0) continue;
        const Vec3 o = normal * (half + 0.03f) + right * (start + static_cast<float>(c) * (pane + gap)) + Vec3(0, y, 0);
        quad(b, o, o + right * pane, o + right * pane + Vec3(0, 1.5f, 0), o + Vec3(0, 1.5f, 0), normal, windows);
      }
  };
  face(width * 0.5f, depth, {1, 0, 0}, {0, 0, 1});
  face(width * 0.5f, depth, {-1, 0, 0}, {0, 0, 1});
  face(depth * 0.5f, width, {0, 0, 1}, {1, 0, 0});
  face(depth * 0.5f, width, {0, 0, -1}, {1, 0, 0});
  if (litWindows) m.glow = b.build("windows");
  else m.body = b.build("building");
  return m;
}

PropMesh tyreStack(const Color& rubber, const Color& band) {
  MeshBuilder b;
  for (int i = 0; i < 4; ++i)
    cylinderY(b, {0, i * 0.26f, 0}, 0.36f, 0.25f, 9, i == 3 ? band : rubber, shade(rubber, 0.6f));
  return lit(b, "tyre stack");
}

PropMesh hayBale(const Color& straw) {
  MeshBuilder b;
  b.cylinderX({0, 0.6f, 0}, 0.6f, 1.2f, 10, straw, shade(straw, 1.15f));
  return lit(b, "hay bale");
}

PropMesh billboard(const Color& board, const Color& stripe, const Color& legs) {
  MeshBuilder b;
  for (float z : {-2.2f, 2.2f}) b.box({0, (kFoot + 2.2f) * 0.5f, z}, {0.2f, 2.2f - kFoot, 0.2f}, legs);
  b.box({0, 3.2f, 0}, {0.25f, 2.2f, 6.0f}, board);
  b.box({0.14f, 3.2f, 0}, {0.04f, 0.5f, 5.6f}, stripe);
  return lit(b, "billboard");
}

PropMesh neonGem(const Color& pillar, const Color& gem) {
  MeshBuilder b;
  b.box({0, (kFoot + 3.0f) * 0.5f, 0}, {0.3f, 3.0f - kFoot, 0.3f}, pillar);
  b.box({0, 0.1f, 0}, {1.0f, 0.4f, 1.0f}, shade(pillar, 0.8f));
  PropMesh m = lit(b, "neon pillar");
  // Built around the origin and raised by glowOffset, so that the spin turns the gem about its own
  // axis. Its lower tip is at 4.3 - 0.9 = 3.4 m, 0.4 m above the pillar.
  octahedron(b, {0, 0, 0}, 0.8f, 1.8f, gem);
  m.glow = b.build("neon gem");
  m.glowOffset = {0.0f, 4.3f, 0.0f};
  m.glowSpin = {0.0f, 60.0f, 0.0f};
  return m;
}

PropMesh pyramid(const Color& body, const Color& edge) {
  MeshBuilder b;
  b.cone({0, kFoot, 0}, 14.0f, 16.0f, 4, body);
  b.cone({0, kFoot, 0}, 14.6f, 0.5f, 4, edge);
  return lit(b, "pyramid");
}

PropMesh floodlightMast(const Color& frame, const Color& light) {
  MeshBuilder b;
  const float height = 14.0f;
  for (float x : {-0.35f, 0.35f})
    for (float z : {-0.35f, 0.35f}) b.box({x, (height + kFoot) * 0.5f, z}, {0.12f, height - kFoot, 0.12f}, frame);
  // The braces are as wide as the legs' 0.7 m spacing plus one leg's 0.12 m, which makes them
  // flush with the outer faces. They sit at 2, 4.5, 7, 9.5 and 12 m.
  for (float y = 2.0f; y < height; y += 2.5f) b.box({0, y, 0}, {0.82f, 0.08f, 0.82f}, shade(frame, 0.8f));
  b.box({0.2f, height + 0.6f, 0}, {0.3f, 1.6f, 3.2f}, shade(frame, 0.7f));
  PropMesh m = lit(b, "floodlight mast");
  for (float y : {height + 0.2f, height + 1.0f})
    for (float z : {-1.05f, 0.0f, 1.05f}) b.box({0.37f, y, z}, {0.04f, 0.6f, 0.9f}, light);
  m.glow = b.build("floodlights");
  return m;
}

PropMesh flag(const Color& pole, const Color& cloth) {
  MeshBuilder b;
  cylinderY(b, {0, kFoot, 0}, 0.06f, 7.0f - kFoot, 5, pole, pole);
  // Two panels at an angle: a flag caught by the wind.
  b.quad({0, 6.9f, 0.05f}, {0, 5.7f, 0.05f}, {0.35f, 5.8f, 1.1f}, {0.35f, 6.95f, 1.1f}, cloth);
  // The panel again with its corners in reverse order, for the back of the cloth: b.quad takes no
  // outward direction, so the order of the corners decides the side that shows.
  b.quad({0, 6.95f, 0.05f}, {0.35f, 6.95f, 1.1f}, {0.35f, 5.8f, 1.1f}, {0, 5.7f, 0.05f}, cloth);
  b.quad({0.35f, 6.95f, 1.1f}, {0.35f, 5.8f, 1.1f}, {0.1f, 5.9f, 2.1f}, {0.1f, 7.0f, 2.1f}, shade(cloth, 0.85f));
  b.quad({0.35f, 6.95f, 1.1f}, {0.1f, 7.0f, 2.1f}, {0.1f, 5.9f, 2.1f}, {0.35f, 5.8f, 1.1f}, shade(cloth, 0.85f));
  return lit(b, "flag");
}

PropMesh windsock(const Color& pole, const Color& sock, const Color& band) {
  MeshBuilder b;
  cylinderY(b, {0, kFoot, 0}, 0.08f, 5.0f - kFoot, 5, pole, pole);
  // Rings of a tapering sock along +z, drooping a little.
  for (int i = 0; i < 4; ++i) {
    const float z = 0.3f + 0.55f * static_cast<float>(i), r = 0.42f - 0.07f * static_cast<float>(i);
    b.box({0, 4.9f - 0.06f * static_cast<float>(i), z}, {r * 2.0f, r * 2.0f, 0.52f}, i % 2 ? band : sock);
  }
  return lit(b, "windsock");
}

engine::MeshPtr lightPool(const Color& light, float centerX, float from, float radius) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "light pool";
  // Rings of falling brightness round the centre; a ring's colour is the light
  // times its brightness, which added to the road is the lamp's light on it.
  const float rings[] = {0.0f, 0.3f, 0.65f, 1.0f};
  const float brightness[] = {1.0f, 0.7f, 0.25f, 0.0f};
  const int segments = 16;
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < (r == 0 ? 1 : segments); ++k) {
      const float a = 2.0f * math::kPi * static_cast<float>(k) / static_cast<float>(segments);
      Vec3 v(centerX + std::cos(a) * radius * rings[r], 0.0f, std::sin(a) * radius * rings[r]);
      // Cuts the disc off straight at x = from. With centerX 1.75, radius 4 and from 0, the
      // outermost vertex at -2.25 moves to 0 and keeps its ring's brightness.
      v.x = std::max(v.x, from);
      mesh->vertices.push_back(v);
      mesh->colors.emplace_back(light.x * brightness[r], light.y * brightness[r], light.z * brightness[r], 1.0f);
    }
  auto at = [segments](int ring, int k) {
    // One centre vertex comes first, then 16 to a ring. Taking k modulo 16 joins the last segment
    // to the ring's first vertex: at(1, 16) is 1 and at(2, 16) is 17.
    return static_cast<std::uint32_t>(ring == 0 ? 0 : 1 + (ring - 1) * segments + (k % segments));
  };
  for (int k = 0; k < segments; ++k) mesh->indices.insert(mesh->indices.end(), {at(0, 0), at(1, k + 1), at(1, k)});
  for (int r = 1; r < 3; ++r)
    for (int k = 0; k < segments; ++k)
      mesh->indices.insert(mesh->indices.end(),
                           {at(r, k), at(r, k + 1), at(r + 1, k + 1), at(r, k), at(r + 1, k + 1), at(r + 1, k)});
  mesh->normals.assign(mesh->vertices.size(), math::kUp);
  mesh->recalculateBounds();
  return mesh;
}

} // namespace content::props
