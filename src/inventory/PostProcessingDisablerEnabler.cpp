/*
 * Polls the settings object each frame instead of listening for a change, so a new quality index
 * takes effect at the next update; without a settings instance nothing is touched.
 */
#include "inventory/PostProcessingDisablerEnabler.h"

#include "engine/core/World.h"
#include "inventory/GameSettings.h"

namespace velora {

void PostProcessingDisablerEnabler::update() {
  if (GameSettings* settings = GameSettings::Instance(world())) Apply(settings->PostProcessingQualityIndex);
}

void PostProcessingDisablerEnabler::Apply(std::int32_t qualityIndex) {
  if (engine::PostProcessLayer* layer = _postProcessLayer.get())
    if (layer->enabled() != (qualityIndex > 0)) layer->setEnabled(qualityIndex > 0);
  for (const PostProcessingConfiguration& c : _postProcessingConfigurations)
    if (engine::GameObject* volume = c.PostProcessingVolume.get()) {
      // Each entry is judged alone: an index that no entry names switches every listed volume off.
      const bool active = c.QualitySettingIndex == qualityIndex;
      if (volume->activeSelf() != active) volume->setActive(active);
    }
}

} // namespace velora
