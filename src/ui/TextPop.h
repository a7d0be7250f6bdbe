#pragma once
// A pop of a text's size: Pop() makes it jump by sizeMultipler and ease back
// over 1 / speedMultiplier seconds; a fading pop also fades the text out.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace velora {

struct TextPopSettings {
  engine::Curve sizeCurve = engine::Curve::easeInOut(0.0f, 1.0f, 1.0f, 0.0f);
  float speedMultiplier = 1.0f;
  float sizeMultipler = 1.0f;
  bool fade = false;
};

class TextPop : public engine::WithSettings<engine::Component, TextPopSettings> {
public:

  /// [0, 1]; 1 at rest.
  float timeRunning = 1.0f;
  float originalSize = 0.0f;
  /// The text on this object.
  engine::Handle<engine::ui::Text> text;

  void Pop() { timeRunning = 0.0f; }

  void awake() override;
  void start() override;
  void update() override;
};

} // namespace velora
