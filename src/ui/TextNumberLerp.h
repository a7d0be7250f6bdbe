#pragma once
// A number that counts toward its target: the text shows the current value
// rounded (halves to even) while it closes in by lerp(current, target, dt * speed).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace velora {

struct TextNumberLerpSettings {
  float speed = 1.0f;
};

class TextNumberLerp : public engine::WithSettings<engine::Component, TextNumberLerpSettings> {
public:
  int target = 0;
  float currentFloat = 0.0f;
  engine::Handle<engine::ui::Text> _text;

  /// Writes the target into the text at once; counting goes on from the current value.
  void Set(int newTarget, bool instant);

  void awake() override;
  void update() override;

private:
  void Show(int value);
  int _shown = 0;
  bool _hasShown = false;
};

} // namespace velora
