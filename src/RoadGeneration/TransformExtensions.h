#pragma once
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace velora::TransformExtensions {

/// Sets the local scale so that the world scale becomes `globalScale` under the current parent.
void SetGlobalScale(engine::Transform& transform, const engine::Vec3& globalScale);

} // namespace velora::TransformExtensions
