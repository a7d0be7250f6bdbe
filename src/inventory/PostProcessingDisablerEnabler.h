#pragma once
// On the camera: every frame, post-processing is on exactly when the chosen
// quality index is above 0, and only the volume configured for that index is active.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/PostProcessing.h"

#include <cstdint>
#include <vector>

namespace velora {

struct PostProcessingConfiguration {
  std::int32_t QualitySettingIndex = 0;
  engine::Handle<engine::GameObject> PostProcessingVolume;
};

struct PostProcessingDisablerEnablerSettings {
  engine::Handle<engine::PostProcessLayer> _postProcessLayer;
  std::vector<PostProcessingConfiguration> _postProcessingConfigurations;
};

class PostProcessingDisablerEnabler
    : public engine::WithSettings<engine::Component, PostProcessingDisablerEnablerSettings> {
public:
  void update() override;
  /// The same for a given index.
  void Apply(std::int32_t qualityIndex);
};

} // namespace velora
