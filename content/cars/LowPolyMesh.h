#pragma once
// Builds flat-shaded, vertex-coloured low-poly meshes from boxes, extruded side
// profiles and cylinders. Every face gets its own vertices, so colours and normals
// stay per face.
#include "engine/core/Math.h"
#include "engine/core/Mesh.h"

#include <string>
#include <vector>

namespace content {

class LowPolyMesh {
public:
  /// One triangle, wound so that its front faces away from the inside point.
  void triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec4& color,
                const engine::Vec3& inside);
  void quad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
            const engine::Vec4& color, const engine::Vec3& inside);
  /// An axis-aligned box (centre and full size, m).
  void box(const engine::Vec3& center, const engine::Vec3& size, const engine::Vec4& color);
  /// A convex side profile (z, y points in order) extruded across x; the half width
  /// may differ per point (a cabin narrowing to the roof). edgeColors[i] colours the
  /// strip from point i to point i + 1.
  void prism(const std::vector<engine::Vec2>& profileZY, const std::vector<float>& halfWidths,
             const engine::Vec4& sideColor, const std::vector<engine::Vec4>& edgeColors);
  /// A cylinder along x centred on the origin.
  void cylinderX(float radius, float halfWidth, int segments, const engine::Vec4& tread, const engine::Vec4& face);

  engine::MeshPtr build(std::string name) const;
  bool empty() const { return indices_.empty(); }

private:
  std::vector<engine::Vec3> vertices_;
  std::vector<engine::Vec4> colors_;
  std::vector<std::uint32_t> indices_;
};

} // namespace content
