#pragma once
// Builds road meshes by sweeping cross-sections along a centre line: the surface,
// verges and walls of a piece, and its bounding prism. Faces wind outward (see
// engine::Mesh) and carry vertex colours.
#include "content/road/RoadPath.h"

#include "engine/core/Mesh.h"

#include <vector>

namespace content {

/// One point of a cross-section, in the piece's sideways-up plane.
struct CrossSectionPoint {
  float lateral; ///< m to the right of the centre line
  float height;  ///< m above the road surface
  engine::Vec4 color;
};

class RoadMeshBuilder {
public:
  explicit RoadMeshBuilder(std::string name);

  /// Sweeps the cross-section along the samples between two distances. `outward` is
  /// the faces' outward direction in the cross-section plane (lateral, height).
  /// Consecutive equal points make a hard colour edge, not a face.
  RoadMeshBuilder& Sweep(const std::vector<PathSample>& samples, const std::vector<CrossSectionPoint>& section,
                         engine::Vec2 outward, float from = 0.0f, float to = 1e9f);
  engine::MeshPtr Build();

private:
  engine::MeshPtr _mesh;
};

/// A prism over the centre line between two distances, `halfWidth` m to each side
/// and from `bottom` to `top` m in height: vertices only (its outline is what counts).
engine::MeshPtr BuildBoundingPrism(const RoadPath& path, float from, float to, float halfWidth, float bottom, float top);

} // namespace content
