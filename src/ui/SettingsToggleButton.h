#pragma once
// An on/off setting: a click flips it and raises onChange. It shows on the
// interface kit's switch (a knob gliding along its track, the track coloured
// while on), which also takes the taps and the keys; a slider given instead is
// drawn as a knob moving halfway to its end each frame.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Slider;
class Toggle;
} // namespace engine::ui

namespace velora {

struct SettingsToggleButtonSettings {
  /// A knob drawn as a slider between 0 (off) and 1 (on); may be absent.
  engine::Handle<engine::ui::Slider> slider;
  /// The switch that shows the state and is pressed; may be absent.
  engine::Handle<engine::ui::Toggle> toggle;
};

class SettingsToggleButton : public engine::WithSettings<engine::Component, SettingsToggleButtonSettings> {
public:
  engine::Event<bool> onChange;
  bool _on = false;

  bool on() const { return _on; }
  /// Sets the state, and what the switch shows, without raising onChange.
  void setOn(bool value);
  void SetValue(bool value) { setOn(value); }
  void OnClickCallback();

  void awake() override;
  void start() override;
  void update() override;
};

} // namespace velora
