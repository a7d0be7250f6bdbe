#pragma once
// Makes each copy of a prop its own before its first frame: a random turn about
// its up axis, a random size within 1 +- maxSizeMultiplier per axis (one factor for
// all three when lockScaleComponents), and a material picked by weight.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

#include <vector>

namespace velora {

struct TreeModifierSettings {
  /// Largest share the scale grows or shrinks by, per axis.
  engine::Vec3 maxSizeMultiplier{0.1f};
  std::vector<engine::MaterialPtr> materials;
  std::vector<float> materialWeights;
  /// Keeps the proportions: one draw scales all three axes.
  bool lockScaleComponents = true;
};

class TreeModifier : public engine::WithSettings<engine::Component, TreeModifierSettings> {
public:
  void start() override;
};

} // namespace velora
