#pragma once
// Private to engine/physics (and its tests): the switch of CulledTriangleMesh's
// test, to compare runs with and without it, and what it skipped. No Bullet here.

namespace engine::physics_detail {

/// On by default; process-wide.
void setMeshContactCulling(bool on);
/// Triangles the contact search skipped since the program started.
long culledMeshTriangles();

} // namespace engine::physics_detail
