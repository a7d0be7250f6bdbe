#pragma once
// Private to engine/physics (and its tests): the switch of MeshRayGrid, to compare
// rays with and without it, and how many rays it answered. No Bullet here.

namespace engine::physics_detail {

/// On by default; process-wide.
void setMeshRayGrid(bool on);
/// Rays against triangle meshes the grid answered on this thread so far.
long meshRayGridQueries();

} // namespace engine::physics_detail
