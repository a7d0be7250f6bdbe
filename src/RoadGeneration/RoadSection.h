#pragma once
// The component on every road piece, prototype or laid: its joints (start and end
// point), the bounding mesh that outlines its ground, and its cached footprint.
#include "RoadGeneration/IRoadSection.h"
#include "RoadGeneration/RoadSectionShape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"

#include <optional>
#include <vector>

namespace velora {

struct RoadSectionSettings {
  /// The joint where the piece attaches to the previous one; its forward is the road direction.
  engine::Handle<engine::GameObject> _startPoint;
  /// The joint where the next piece attaches.
  engine::Handle<engine::GameObject> _endPoint;
  /// A mesh (usually a box) whose vertices outline the piece's ground and height, as placed in the world.
  engine::Handle<engine::MeshFilter> _boundingMesh;
  /// Tested against other footprints whatever their heights.
  bool _infiniteHeight = false;
  /// The footprint's ground-plane vertices, for inspection; refreshed when the footprint is rebuilt.
  std::vector<engine::Vec2> topology;
  /// Index of the template in the generator's list; a template and its mirror share it.
  int PieceTypeId = 0;
  bool IsFlipped = false;
};

class RoadSection : public engine::WithSettings<engine::Component, RoadSectionSettings>,
                    public IRoadSection {
public:
  const RoadSectionShape& GetShape() override;
  /// Turns the piece about the world up axis and moves it so that its start point lies
  /// on `newStartPoint`. Only yaw is matched; pitch and roll of the joint are not.
  void AlignByStartPoint(const TransformData& newStartPoint) override;
  /// A copy of this piece's object at the same world pose, without parent, active.
  RoadSection& Clone() override;
  /// The same copy left inactive, so it can be placed before its components wake.
  RoadSection& CloneInactive();

  /// The footprint, built on first use.
  const RoadSectionShape& _shapeRelativeToStart() { return GetShape(); }
  void _setShapeRelativeToStart(RoadSectionShape shape) { _localShapeReal = std::move(shape); }
  /// Builds the footprint from the piece's current world poses.
  void SetShape();

  /// The world pose of a joint; a joint under a mirrored parent faces its mirror image's way.
  static TransformData JointPose(const engine::Transform& joint);

private:
  std::optional<RoadSectionShape> _localShapeReal;
};

} // namespace velora
