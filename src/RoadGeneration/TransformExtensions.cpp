#include "RoadGeneration/TransformExtensions.h"

#include "engine/core/Transform.h"

namespace velora::TransformExtensions {

void SetGlobalScale(engine::Transform& transform, const engine::Vec3& globalScale) {
  transform.setLocalScale(engine::Vec3(1.0f));
  const engine::Vec3 s = transform.lossyScale();
  // A parent with a zero scale axis cannot be compensated; keep the wanted value there.
  auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
  transform.setLocalScale({divide(globalScale.x, s.x), divide(globalScale.y, s.y), divide(globalScale.z, s.z)});
}

} // namespace velora::TransformExtensions
