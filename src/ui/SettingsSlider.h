#pragma once
// A settings slider: the setting's value is the slider's value times valueScale;
// every change raises onChange, onChangeInt (rounded down) and onChangeFloat.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>

namespace engine::ui {
class Slider;
class Text;
} // namespace engine::ui

namespace velora {

struct SettingsSliderSettings {
  engine::Handle<engine::ui::Slider> slider;
  engine::Handle<engine::ui::Text> valueText;
  float valueScale = 1.0f;
  /// How the value text shows the scaled value; unset: its default float text.
  std::function<std::string(float)> valueFormat;
};

class SettingsSlider : public engine::WithSettings<engine::Component, SettingsSliderSettings> {
public:
  engine::Event<> onChange;
  engine::Event<int> onChangeInt;
  engine::Event<float> onChangeFloat;

  /// Shows a stored setting without raising the events, so loading the screen
  /// writes nothing back (a rounded-down write-back would drift the setting).
  void SetValue(float initial);
  void SliderChangeCallback(float value);
  float ScaledValue() const;
  /// floor(scaled value), forgiving the float error of a value stored as a whole number.
  static int WholeValue(float scaled);

  void awake() override;
  void start() override { ShowText(); }

private:
  void ShowText();
};

} // namespace velora
