#pragma once
// Private to engine/physics (and its tests): the switch of MeshLeafGrid, to compare
// rays and contacts with and without it, and how often it served. No Bullet here.

namespace engine::physics_detail {

/// On by default; process-wide.
void setMeshLeafGrid(bool on);
/// Rays against triangle meshes the grid answered on this thread so far.
long meshLeafGridRays();
/// Boxes it found clear of every triangle (sparing a contact search), on this thread.
long meshLeafGridClearBoxes();

} // namespace engine::physics_detail
