/*
 * Turns slider moves into a value text and three events. awake subscribes the callback, which
 * scales the slider's value for both; SetValue goes the other way, dividing by valueScale.
 */
#include "ui/SettingsSlider.h"

#include "Utils/InvariantNumber.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace velora {

void SettingsSlider::awake() {
  if (engine::ui::Slider* s = slider.get()) s->onValueChanged.subscribe(*this, [this](float v) { SliderChangeCallback(v); });
}

float SettingsSlider::ScaledValue() const {
  const engine::ui::Slider* s = slider.get();
  return s ? s->value() * valueScale : 0.0f;
}

// A scaled 6.99995 gives 7, while 6.5 still gives 6.
int SettingsSlider::WholeValue(float scaled) { return static_cast<int>(std::floor(scaled + 1e-4f)); }

void SettingsSlider::SetValue(float initial) {
  if (engine::ui::Slider* s = slider.get()) s->setValueWithoutNotify(valueScale != 0.0f ? initial / valueScale : 0.0f);
  ShowText();
}

void SettingsSlider::ShowText() {
  if (engine::ui::Text* t = valueText.get()) {
    const float v = ScaledValue();
    t->setText(valueFormat ? valueFormat(v) : FormatInvariant(v));
  }
}

void SettingsSlider::SliderChangeCallback(float) {
  ShowText();
  // Read once before onChange, so both later events carry the same value whatever a listener does.
  const float v = ScaledValue();
  onChange.invoke();
  onChangeInt.invoke(WholeValue(v));
  onChangeFloat.invoke(v);
}

} // namespace velora
