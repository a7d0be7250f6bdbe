#pragma once
#include "engine/core/Mesh.h"

namespace velora::MeshGeneratorUtility {

/// A unit cube around the centre: eight corners, twelve outward-facing triangles.
/// Road pieces use it for box-shaped bounding meshes.
engine::MeshPtr GenerateUnitCubeMesh(const engine::Vec3& centerPosition = engine::Vec3(0.0f));

} // namespace velora::MeshGeneratorUtility
