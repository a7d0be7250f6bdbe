#pragma once
#include "engine/core/Mesh.h"

namespace velora::MeshMirroring {

/// The same mesh with every triangle's winding reversed. Drawn under a mirroring
/// transform (one negative scale axis) its faces then still wind outward, and its
/// vertex normals, carried through the mirror, still point outward.
engine::MeshPtr WindingReversed(const engine::Mesh& mesh);

} // namespace velora::MeshMirroring
