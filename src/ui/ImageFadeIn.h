#pragma once
// Fades an image from its designed alpha to targetAlpha over fadeTime seconds.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace velora {

struct ImageFadeInSettings {
  float targetAlpha = 1.0f;
  /// s.
  float fadeTime = 1.0f;
};

class ImageFadeIn : public engine::WithSettings<engine::Component, ImageFadeInSettings> {
public:
  float timeAlive = 0.0f;
  float startAlpha = 0.0f;
  engine::Handle<engine::ui::Image> image;

  void awake() override { image = getComponent<engine::ui::Image>(); }
  void start() override;
  void update() override;
};

} // namespace velora
