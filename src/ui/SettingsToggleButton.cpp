#include "ui/SettingsToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <cmath>

namespace velora {

void SettingsToggleButton::awake() {
  if (engine::ui::Toggle* t = toggle.get()) {
    t->setIsOnWithoutNotify(_on);
    // The switch flipped by a tap or a key is this control's click.
    t->onValueChanged.subscribe(*this, [this](bool shown) {
      if (shown != _on) OnClickCallback();
    });
  }
}

void SettingsToggleButton::setOn(bool value) {
  _on = value;
  if (engine::ui::Toggle* t = toggle.get()) t->setIsOnWithoutNotify(value);
}

void SettingsToggleButton::OnClickCallback() {
  setOn(!_on);
  engine::log::info(gameObject().name() + ": " + (_on ? "on" : "off"));
  onChange.invoke(_on);
}

void SettingsToggleButton::start() {
  if (engine::ui::Slider* s = slider.get()) s->setWholeNumbers(false);
}

void SettingsToggleButton::update() {
  engine::ui::Slider* s = slider.get();
  if (!s) return;
  const float target = _on ? 1.0f : 0.0f;
  const float v = s->value();
  if (v == target) return;
  // Halfway each frame; the last sliver snaps so a still switch redraws nothing.
  const float next = v + (target - v) * 0.5f;
  s->setValueWithoutNotify(std::abs(next - target) < 1e-3f ? target : next);
}

} // namespace velora
