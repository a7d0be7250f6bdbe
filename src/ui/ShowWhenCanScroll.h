#pragma once
// Fade hints at the ends of a scroll view: each shows while the view can scroll
// more than fadeOutHeight further its way.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace velora {

struct ShowWhenCanScrollSettings {
  engine::Handle<engine::ui::Image> topFade, bottomFade;
  engine::Handle<engine::ui::ScrollRect> scrollRect;
  float fadeOutHeight = 0.05f;
  float fadeLerpSpeed = 2.0f;
};

class ShowWhenCanScroll : public engine::WithSettings<engine::Component, ShowWhenCanScrollSettings> {
public:
  /// The images' designed alphas, read before the first frame.
  float maxAlphaTop = 1.0f;
  float maxAlphaBottom = 1.0f;
  float bottomTargetAlpha = 0.0f;
  float topTargetAlpha = 0.0f;

  void start() override;
  void update() override;
};

} // namespace velora
