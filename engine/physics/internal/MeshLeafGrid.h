#pragma once
// Private to engine/physics: a flat grid over a triangle mesh's tree. Bullet walks
// the whole tree from its root for every ray, and a road's wheel rays ask several
// meshes four times a step. The grid finds the tree's leaves near a short ray
// directly, applies Bullet's own two tests to each and hands those that pass to the
// callback in the tree's order: the callback sees exactly what Bullet's walk would
// show it, in the same order. It also tells when no leaf comes near a box at all,
// which spares the contact search of a body clear of a mesh whose box it is in.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <LinearMath/btAlignedObjectArray.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::physics_detail {

class MeshLeafGrid {
public:
  /// Null when the shape's tree is not one the grid can read (not quantised).
  static std::unique_ptr<MeshLeafGrid> build(btBvhTriangleMeshShape& shape);

  /// Bullet's performRaycast from `from` to `to` (mesh frame) with the triangles
  /// of `vertices` (xyz) and `indices` (three per triangle). False, with nothing
  /// reported, when the ray crosses too much of the grid to be worth it.
  bool raycast(btTriangleCallback& callback, const btVector3& from, const btVector3& to, const float* vertices,
               const int* indices);
  /// Whether some leaf's box could meet this one (mesh frame) once Bullet has rounded
  /// both outwards; true as well when the box covers too much of the grid to look.
  bool mayMeet(const btVector3& boxMin, const btVector3& boxMax) const;

private:
  explicit MeshLeafGrid(const btQuantizedBvh& tree) : tree_(tree) {}
  int cellOf(float value, int axis) const;

  const btQuantizedBvh& tree_;
  int axis_[2] = {0, 2};      // mesh axes the grid lies along
  float origin_[2] = {0, 0};  // m, the grid's low corner
  float perCell_[2] = {1, 1}; // cells per m
  int cells_[2] = {1, 1};
  float slack_[2] = {0, 0};   // m the quantised query box may reach beyond the ray's
  btVector3 step_{0, 0, 0};   // m, one quantisation step per axis
  std::vector<std::uint32_t> cellStart_; // into cellNodes_, one more than cells
  std::vector<std::uint32_t> cellNodes_; // leaf node indices, ascending per cell
  btAlignedObjectArray<btVector3> bounds_; // per node: its box, min then max (leaves only)
  // Scratch of one query.
  std::vector<std::uint32_t> seen_;      // per node: the query that last listed it
  std::uint32_t query_ = 0;
  std::vector<std::uint32_t> candidates_;
};

} // namespace engine::physics_detail
