/*
 * Holds a target alpha that Fade sets and update approaches, while _SetAlpha changes the shown
 * alpha at once and leaves the target alone.
 */
#pragma once
// Fades a canvas group in or out in real time.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

namespace velora {

struct SimpleFadeInAndOutSettings {
  // Times the frame's seconds, this is the share of the remaining gap closed: at 1, a 0.02 s frame
  // closes 2%.
  float _fadeLerpSpeed = 1.0f;
  bool _startVisible = true;
};

class SimpleFadeInAndOut : public engine::WithSettings<engine::Component, SimpleFadeInAndOutSettings> {
public:
  float _targetAlpha = 1.0f;
  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;

  void Fade(bool show) { _targetAlpha = show ? 1.0f : 0.0f; }
  void _SetAlpha(float a);
  float _GetCurrentAlpha() const;

  void awake() override;
  void start() override;
  void update() override;
};

} // namespace velora
