/*
 * Builds a wheel as one mesh of flat-coloured faces round the x axis. A band of quads makes the
 * tread, then rings laid edge to edge from the tyre inwards make the outer face at -x, and a
 * single dark disc closes the inner face at +x. The radii in the style decide where each ring ends
 * and the next begins.
 */
#include "content/cars/models/WheelModel.h"

#include "content/cars/LowPolyMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace content {

using engine::Color;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Tread and sidewall share this count, so their corners coincide where they meet at kRadius.
constexpr int kTreadSegments = 16;
constexpr float kRadius = 0.5f;

// Angle 0 points up along +y and grows towards +z.
Vec3 onCircle(float x, float r, float angle) { return {x, std::cos(angle) * r, std::sin(angle) * r}; }

/// A flat ring at x facing along `side` (+1 or -1), its segments coloured by index.
void ring(LowPolyMesh& m, float x, float side, float r0, float r1, int segments,
          const std::function<Color(int)>& color) {
  // A point 0.1 behind the ring, which tells the mesh which way the face looks: for side -1 at x =
  // -0.18 it lies at x = -0.08.
  const Vec3 inside(x - side * 0.1f, 0.0f, 0.0f);
  for (int k = 0; k < segments; ++k) {
    const float a0 = 2.0f * math::kPi * static_cast<float>(k) / static_cast<float>(segments);
    const float a1 = 2.0f * math::kPi * static_cast<float>(k + 1) / static_cast<float>(segments);
    // With no inner radius a quad would have two corners in the centre, so a triangle is used and
    // the ring becomes a disc.
    if (r0 <= 0.0f) {
      m.triangle(Vec3(x, 0, 0), onCircle(x, r1, a0), onCircle(x, r1, a1), color(k), inside);
    } else {
      m.quad(onCircle(x, r0, a0), onCircle(x, r1, a0), onCircle(x, r1, a1), onCircle(x, r0, a1), color(k), inside);
    }
  }
}

} // namespace

engine::MeshPtr wheelMesh(const WheelStyle& s, const CarPalette& p, std::string name) {
  LowPolyMesh m;
  const float hw = s.halfWidth;
  auto plain = [](const Color& c) { return [c](int) { return c; }; };
  // Tread.
  for (int k = 0; k < kTreadSegments; ++k) {
    const float a0 = 2.0f * math::kPi * static_cast<float>(k) / kTreadSegments;
    const float a1 = 2.0f * math::kPi * static_cast<float>(k + 1) / kTreadSegments;
    m.quad(onCircle(-hw, kRadius, a0), onCircle(hw, kRadius, a0), onCircle(hw, kRadius, a1), onCircle(-hw, kRadius, a1),
           p.rubber, Vec3(0.0f));
  }
  // Outer face: sidewall, rim lip, spokes (or a hubcap), hub.
  const float x = -hw;
  // The lip is 0.05 wide, so rimRadius must exceed hubRadius by more than that to leave room for
  // spokes.
  const float lip = s.rimRadius - 0.05f;
  ring(m, x, -1.0f, s.rimRadius, kRadius, kTreadSegments, plain(p.rubber));
  ring(m, x, -1.0f, lip, s.rimRadius, kTreadSegments, plain(p.rim));
  const Color gap = s.hubcap ? p.rim * Color(0.7f, 0.7f, 0.72f, 1.0f) : p.dark;
  // Each spoke is a rim wedge followed by a gap, which keeps the count even and the colours
  // alternating across the seam: 5 spokes give 10 wedges of 36 degrees. Fewer than 2 spokes are
  // raised to 2.
  const int wedges = std::max(2, s.spokes) * 2;
  ring(m, x, -1.0f, s.hubRadius, lip, wedges, [&](int k) { return k % 2 == 0 ? p.rim : gap; });
  ring(m, x, -1.0f, 0.0f, s.hubRadius, 8, plain(p.details ? p.trim : p.rim));
  // Inner face.
  ring(m, hw, 1.0f, 0.0f, kRadius, kTreadSegments, plain(p.dark));
  return m.build(std::move(name));
}

} // namespace content
