#pragma once
// A road piece's footprint in world coordinates: the outline of its bounding mesh on
// the ground plane (a convex shape) with its height range, and its start and end
// poses. The engine moves prototype footprints along the road as translated copies.
#include "RoadGeneration/ConvexShape2D.h"
#include "RoadGeneration/FloatRange.h"
#include "RoadGeneration/TransformData.h"

#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace velora {

class RoadSectionShape {
public:
  TransformData Start; ///< world pose of the start point, scale one
  TransformData End;   ///< world pose of the end point, scale one

  /// Takes the mesh's vertices, placed by `meshGlobalTransform`, relative to `handle`.
  void SetBoundaryFromMesh(const engine::Mesh& mesh, const TransformData& meshGlobalTransform,
                           const TransformData& handle, bool infiniteHeight);
  /// The same with the mesh placed by a full matrix (exact under mirroring and any rotation).
  void SetBoundaryFromMesh(const engine::Mesh& mesh, const engine::Mat4& meshToWorld, const TransformData& handle,
                           bool infiniteHeight);
  /// Rebuilds the world outline and height range from the boundary and `Start`.
  void RecalculateCollisionBoundaries();

  /// This footprint moved so that its start lies on `newHandlePosition`; the end keeps
  /// its pose relative to the start. The boundary list is shared, not copied.
  RoadSectionShape GetTranslatedCopy(const TransformData& newHandlePosition) const;
  /// The same into `out`, reusing its buffers.
  void GetTranslatedCopyInto(const TransformData& newHandlePosition, RoadSectionShape& out) const;

  /// Outlines overlap and, unless this footprint has infinite height, heights overlap too.
  /// Only the receiver's infinite-height flag counts. Outlines whose boxes lie more than
  /// kQuickRejectGap apart are rejected without the separating-axis test, which would
  /// find them apart too (both outlines being proper polygons).
  static constexpr float kQuickRejectGap = 0.01f; ///< m, far above float rounding at road distances
  bool DoesOverlapWith(const RoadSectionShape& other) const;

  const FloatRange& HeightRange() const { return _heightRange; }
  const ConvexShape2D& Topology() const { return _topologyGlobal; }
  bool InfiniteHeight() const { return _infiniteHeight; }
  /// Boundary vertices in the frame of `Start`.
  const std::vector<engine::Vec3>& BoundaryVertices() const;

private:
  std::shared_ptr<const std::vector<engine::Vec3>> _boundaryVerticesRelativeToHandle;
  FloatRange _heightRange;
  ConvexShape2D _topologyGlobal;
  engine::Vec2 _groundMin{0.0f}, _groundMax{0.0f}; // box around the outline
  bool _infiniteHeight = false;
  std::vector<engine::Vec2> _ground; // scratch for the outline
};

} // namespace velora
