#pragma once
// Slides, pops and fades of one interface element, each an eased tween on its
// own clock (unscaled by default, so a paused game's screens still move):
//   slideTo / slideFrom move the anchored position,
//   pop scales the element up at once and eases it back (the transform, not
//     the font size: a popping text keeps the glyphs it has),
//   fadeTo changes the alpha of a canvas group on the element (made if absent).
// Idle, a frame costs one check.
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace engine::ui {

class CanvasGroup;
class RectTransform;

struct MotionSettings {
  TimeMode timeMode = TimeMode::unscaled;
};

class Motion : public WithSettings<Component, MotionSettings> {
public:
  /// Glides from where the element is to `position` (anchored).
  void slideTo(Vec2 position, float seconds, Ease curve = Ease::outCubic);
  /// Jumps `offset` away from its place (anchored) and glides back to it.
  void slideFrom(Vec2 offset, float seconds, Ease curve = Ease::outCubic);
  /// Jumps to `scale` times its size and eases back to its own.
  void pop(float scale = 1.3f, float seconds = 0.35f, Ease curve = Ease::outBack);
  void fadeTo(float alpha, float seconds, Ease curve = Ease::linear);
  /// Ends every tween where it is headed.
  void finish();
  bool moving() const { return slide_.running || pop_.running || fade_.running; }

  void awake() override;
  void update() override;

private:
  CanvasGroup& group();
  void apply(float dt);
  Tween<Vec2> slide_;
  Tween<float> pop_;
  Tween<float> fade_;
};

} // namespace engine::ui
