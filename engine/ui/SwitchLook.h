#pragma once
// Draws a toggle as a switch: a knob that glides to the right end of its track
// when on and back when off, and a track coloured by the state. It follows its
// toggle, however the toggle changed, on unscaled time.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/render/Color.h"

namespace engine::ui {

class Image;
class RectTransform;
class Toggle;

struct SwitchLookSettings {
  Handle<Toggle> toggle;
  Handle<RectTransform> knob;
  Handle<Image> track;
  Color onColor{0.24f, 0.55f, 1.0f, 1.0f};
  Color offColor{0.19f, 0.23f, 0.33f, 1.0f};
  /// s the knob takes from one end to the other.
  float seconds = 0.14f;
  /// Canvas units between the knob and the track's ends.
  float inset = 3.0f;
};

class SwitchLook : public WithSettings<Component, SwitchLookSettings> {
public:
  void start() override;
  void update() override;

private:
  void show(float t);
  Tween<float> move_;
  bool shownOn_ = false;
  bool started_ = false;
};

} // namespace engine::ui
