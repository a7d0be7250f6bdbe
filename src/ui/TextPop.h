#pragma once
// A pop of a text's size: Pop() makes it jump by sizeMultipler and ease back
// over 1 / speedMultiplier seconds; a fading pop also fades the text out. The
// text grows by its transform's scale about its pivot rather than by its font
// size, so a pop draws the glyphs the text already has instead of rasterising
// new ones at every size it passes through.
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
  /// The text's size at rest, as the factor 1 of the pop.
  float originalSize = 0.0f;
  /// The text on this object.
  engine::Handle<engine::ui::Text> text;

  void Pop() { timeRunning = 0.0f; }
  /// The size the pop gives the text now: originalSize at rest.
  float CurrentSize() const { return originalSize * _scale; }

  void awake() override;
  void start() override;
  void update() override;

private:
  float _scale = 1.0f;
};

} // namespace velora
