/*
 * Stores a mesh's vertices relative to the start pose and derives the world outline, height range
 * and ground box from them. The derived data follow Start only when RecalculateCollisionBoundaries
 * runs, so it must be called after Start or the boundary changes. Translated copies share the
 * vertex list and recompute just the derived data. The overlap test reads those alone, going from
 * the cheapest check to the full one.
 */
#include "RoadGeneration/RoadSectionShape.h"

#include "engine/core/Mesh.h"

#include <algorithm>
#include <limits>

namespace velora {
namespace {
// Lets BoundaryVertices return a reference even when no boundary has been set.
const std::vector<engine::Vec3> kNoVertices;
}

const std::vector<engine::Vec3>& RoadSectionShape::BoundaryVertices() const {
  return _boundaryVerticesRelativeToHandle ? *_boundaryVerticesRelativeToHandle : kNoVertices;
}

void RoadSectionShape::SetBoundaryFromMesh(const engine::Mesh& mesh, const TransformData& meshGlobalTransform,
                                           const TransformData& handle, bool infiniteHeight) {
  SetBoundaryFromMesh(mesh, engine::math::trs(meshGlobalTransform.Position, meshGlobalTransform.Rotation,
                                              meshGlobalTransform.Scale),
                      handle, infiniteHeight);
}

void RoadSectionShape::SetBoundaryFromMesh(const engine::Mesh& mesh, const engine::Mat4& meshToWorld,
                                           const TransformData& handle, bool infiniteHeight) {
  _infiniteHeight = infiniteHeight;
  Start = handle;
  // A new list is built instead of editing the old one, because translated copies may still share
  // that one.
  auto boundary = std::make_shared<std::vector<engine::Vec3>>();
  boundary->reserve(mesh.vertices.size());
  for (const engine::Vec3& v : mesh.vertices)
    boundary->push_back(Start.InverseTransformPoint(engine::Vec3(meshToWorld * engine::Vec4(v, 1.0f))));
  _boundaryVerticesRelativeToHandle = std::move(boundary);
  RecalculateCollisionBoundaries();
}

void RoadSectionShape::RecalculateCollisionBoundaries() {
  // The infinities make the first vertex replace both limits.
  float lo = std::numeric_limits<float>::infinity();
  float hi = -std::numeric_limits<float>::infinity();
  _ground.clear();
  for (const engine::Vec3& b : BoundaryVertices()) {
    engine::Vec3 w = Start.TransformPoint(b);
    lo = std::min(lo, w.y);
    hi = std::max(hi, w.y);
    // A prism's bottom and top corners fall on one ground point; one copy projects the same.
    const engine::Vec2 g(w.x, w.z);
    // Only the previous point is compared: (0,0), (0,0), (4,0), (0,0) keeps three points, so a
    // repeat further on stays in the list.
    if (_ground.empty() || _ground.back() != g) _ground.push_back(g);
  }
  _topologyGlobal.SetVertices(_ground);
  _heightRange.Set(lo, hi);
  // The box starts from a real point. Starting from zero would stretch an outline at x 100 to 110
  // back to the origin.
  _groundMin = _groundMax = _ground.empty() ? engine::Vec2(0.0f) : _ground.front();
  for (const engine::Vec2& g : _ground) {
    _groundMin = glm::min(_groundMin, g);
    _groundMax = glm::max(_groundMax, g);
  }
}

RoadSectionShape RoadSectionShape::GetTranslatedCopy(const TransformData& newHandlePosition) const {
  RoadSectionShape copy;
  GetTranslatedCopyInto(newHandlePosition, copy);
  return copy;
}

void RoadSectionShape::GetTranslatedCopyInto(const TransformData& newHandlePosition, RoadSectionShape& out) const {
  // End is computed before Start is overwritten, which matters if out is this same object. Example
  // without rotation: start z 0, end z 10 and a new start at z 50 give an end at z 60.
  out.End = newHandlePosition.TransformPoint(Start.InverseTransformPoint(End));
  out.Start = newHandlePosition;
  out._boundaryVerticesRelativeToHandle = _boundaryVerticesRelativeToHandle;
  out._infiniteHeight = _infiniteHeight;
  out.RecalculateCollisionBoundaries();
}

bool RoadSectionShape::DoesOverlapWith(const RoadSectionShape& other) const {
  if (!_infiniteHeight && !_heightRange.DoesOverlapWith(other._heightRange)) return false;
  // Shapes with fewer than two axes are not proper polygons: only the full test is right for them.
  if (_topologyGlobal.GetAxes().size() >= 2 && other._topologyGlobal.GetAxes().size() >= 2) {
    // A positive component is the clear distance on that axis. Boxes at x 0 to 4 and 4.5 to 8 give
    // gapLow.x = 0.5 and are rejected; a gap of 0.005 still goes to the full test.
    const engine::Vec2 gapLow = other._groundMin - _groundMax, gapHigh = _groundMin - other._groundMax;
    if (std::max(std::max(gapLow.x, gapLow.y), std::max(gapHigh.x, gapHigh.y)) > kQuickRejectGap) return false;
  }
  return _topologyGlobal.DoesOverlapWith(other._topologyGlobal);
}

} // namespace velora
