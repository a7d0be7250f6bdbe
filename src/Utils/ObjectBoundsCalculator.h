#pragma once
// Measures the combined box of every renderer and collider on an object and its
// children (inactive ones skipped).
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Collider;
class Renderer;
} // namespace engine

namespace velora {

struct ObjectBoundsCalculatorSettings {
  bool _calculateOnUpdate = false;
  bool _calculateOnAwake = false;
  bool _drawDebugFrame = true;
};

class ObjectBoundsCalculator : public engine::WithSettings<engine::Component, ObjectBoundsCalculatorSettings> {
public:
  const engine::Bounds& GetBounds() const { return _bounds; }
  void RecalculateBounds();

  void awake() override;
  void update() override;

private:
  engine::Bounds _bounds;
  // Reused by every recalculation, so measuring each frame allocates nothing.
  std::vector<engine::Renderer*> _renderers;
  std::vector<engine::Collider*> _colliders;
};

} // namespace velora
