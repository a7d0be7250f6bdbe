#pragma once
// Measures the combined box of every renderer and collider on an object and its
// children (inactive ones skipped).
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

namespace velora {

class ObjectBoundsCalculator : public engine::Component {
public:
  bool _calculateOnUpdate = false;
  bool _calculateOnAwake = false;
  bool _drawDebugFrame = true;

  const engine::Bounds& GetBounds() const { return _bounds; }
  void RecalculateBounds();

  void awake() override;
  void update() override;

private:
  engine::Bounds _bounds;
};

} // namespace velora
