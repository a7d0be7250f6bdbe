#pragma once
// Gives its object (and, when changeChildMaterial, its first child) one material
// picked at random before the first frame.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <vector>

namespace velora {

struct RandomMaterialSettings {
  std::vector<engine::MaterialPtr> materials;
  bool changeChildMaterial = true;
};

class RandomMaterial : public engine::WithSettings<engine::Component, RandomMaterialSettings> {
public:
  void start() override;
};

} // namespace velora
