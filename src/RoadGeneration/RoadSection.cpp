/*
 * Keeps a road piece's world footprint in step with its pose and makes copies of the piece. The
 * footprint is built on first request and then cached, so code that moves the piece by other means
 * than AlignByStartPoint must call SetShape itself.
 */
#include "RoadGeneration/RoadSection.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace velora {

TransformData RoadSection::JointPose(const engine::Transform& joint) {
  // The engine's world rotation leaves out a parent's mirroring; the world matrix has it.
  const glm::mat3 basis(joint.localToWorldMatrix());
  // The matrix also carries scale, which would stretch the directions, so both are normalized
  // before the rotation is built from them.
  engine::Vec3 forward = engine::math::normalize(basis * engine::math::kForward);
  engine::Vec3 up = engine::math::normalize(basis * engine::math::kUp);
  return {joint.position(), engine::math::lookRotation(forward, up), engine::Vec3(1.0f)};
}

const RoadSectionShape& RoadSection::GetShape() {
  if (!_localShapeReal) SetShape();
  return *_localShapeReal;
}

void RoadSection::SetShape() {
  RoadSectionShape shape;
  if (_startPoint) shape.Start = JointPose(_startPoint->transform());
  if (_endPoint) shape.End = JointPose(_endPoint->transform());
  if (!_startPoint || !_endPoint)
    engine::log::error("RoadSection '" + gameObject().name() + "' has no start or end point");
  engine::MeshFilter* filter = _boundingMesh.get();
  if (filter && filter->mesh) {
    // The boundary is stored relative to shape.Start, so the start pose has to be set before this
    // call.
    shape.SetBoundaryFromMesh(*filter->mesh, filter->transform().localToWorldMatrix(), shape.Start, _infiniteHeight);
  } else {
    engine::log::error("RoadSection '" + gameObject().name() + "' has no bounding mesh");
    shape.SetBoundaryFromMesh(engine::Mesh{}, engine::Mat4(1.0f), shape.Start, _infiniteHeight);
  }
  topology = shape.Topology().GetVertices();
  _localShapeReal = std::move(shape);
}

void RoadSection::AlignByStartPoint(const TransformData& newStartPoint) {
  engine::Transform& root = transform();
  const TransformData s = _startPoint ? JointPose(_startPoint->transform()) : TransformData::FromTransform(root);
  const float yaw = engine::math::eulerAngles(newStartPoint.Rotation).y - engine::math::eulerAngles(s.Rotation).y;
  const engine::Quat turn = engine::math::angleAxis(yaw, engine::math::kUp);
  // Turn about the world up axis through the start point, then slide the start onto the target.
  const engine::Vec3 position = s.Position + turn * (root.position() - s.Position);
  // With the start at (2, 0, 0), the root at the origin and a half turn, position is (4, 0, 0); a
  // target at (10, 0, 5) then puts the root at (12, 0, 5), and its turned offset (-2, 0, 0) lands
  // the start on the target.
  root.setPositionAndRotation(position + (newStartPoint.Position - s.Position), turn * root.rotation());
  SetShape();
}

RoadSection& RoadSection::CloneInactive() {
  // A copy of an inactive prototype stays asleep until it is placed and activated.
  engine::GameObject& original = gameObject();
  engine::GameObject& copy =
      world().instantiate(original, original.transform().position(), original.transform().rotation());
  copy.setActive(false);
  // The copy has no parent, so its local scale must take over what the original inherits from its
  // parents.
  copy.transform().setLocalScale(original.transform().lossyScale());
  return *copy.getComponent<RoadSection>();
}

RoadSection& RoadSection::Clone() {
  RoadSection& copy = CloneInactive();
  copy.gameObject().setActive(true);
  return copy;
}

} // namespace velora
